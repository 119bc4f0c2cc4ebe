#pragma once
// What the command line can be asked to do, a function each; each reads the options it
// takes and returns the exit status (Messages.h).

class ParsedOptions;

int showHelp();
int showVersion();
int listStyles();
int listTargets();
// --check: how each text fits each target, or the one of --target.
int checkTexts(const ParsedOptions &options);
// --plain: each text read back as plain text.
int readPlain(const ParsedOptions &options);
// Variants of a nick, or of every nick on standard input.
int makeVariants(const ParsedOptions &options);
