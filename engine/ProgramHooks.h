#pragma once
// What a test fixture may do to the program's own instances of the engine: script the
// random source, and see whether the letter table was loaded. Not part of the engine's
// public header; nothing in the program calls these.

class RandomSource;

// Installs a source in place of the program's generator; nullptr puts the built-in one
// back.
void setProgramRandom(RandomSource *source);

// How many times LoadLetterTable has run: a file that was missing or empty leaves the
// table as empty as one that was never loaded.
int programLetterTableLoads();
