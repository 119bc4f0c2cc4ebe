#pragma once
// Zorbel2 run from a terminal or a script: variants on standard output, no window.

#include "Completion.h"
#include "Messages.h"
#include "Routing.h"

// Whether the program's arguments ask for the command line rather than the window,
// decided before any application object exists (Routing.h).
bool wantsCommandLine(int argc, char *argv[]);

// Runs the command line under a QCoreApplication of its own and returns the exit status.
int runCommandLine(int argc, char *argv[]);
