#pragma once
// What the command line can be asked to do, a function each; each reads the options it
// takes and returns the exit status (Messages.h).

#include <optional>

class ParsedOptions;
class PlainReader;

int showHelp();
int showVersion();
int listStyles();
int listTargets();
int listViewers();
// --check: how each text fits each target, or the one of --target; with --shown-on,
// whether each text shows whole on each system named.
int checkTexts(const ParsedOptions &options);
// --plain: each text read back as plain text, with the table of -s or --letters first.
int readPlain(const ParsedOptions &options);
// The reader of --plain and --heard: told the table -s or --letters names, when one
// does. Nothing when that table cannot be used; status then holds the exit status.
std::optional<PlainReader> plainReaderFrom(const ParsedOptions &options, int *status);
// --heard: what a screen reader's voice makes of each text against its plain reading.
int hearTexts(const ParsedOptions &options);
// --speak: the text said aloud with the voice.
int speakText(const ParsedOptions &options);
// Variants of a nick, or of every nick on standard input.
int makeVariants(const ParsedOptions &options);
