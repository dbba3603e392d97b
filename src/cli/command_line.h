#pragma once

#include <string>
#include <vector>

#include "cli/console.h"

// Acts on the command line (args[0] is the program's path). Returns the exit
// code, or -1 when the tray application is to start.
int runCommandLine(const std::vector<std::string>& args, Console& console);
