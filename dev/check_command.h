// dev/check_command.h: the command line of vok-dev check.
#pragma once

// argv[0] is "check". Prints the diagnostics of each script named (a folder
// stands for its level script) and returns 0, 1 when an error was found (or a
// warning, with --werror), or 2 for a wrong command line.
int runCheckCommand(int argc, char** argv);
