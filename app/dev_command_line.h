// app/dev_command_line.h: the command line of a vok-dev command that takes
// folders and --help, and how a wrong one is told.
#pragma once
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;                 // --help or -h was given
    std::vector<std::string> folders;  // the other arguments, in order
    std::string error;                 // an unknown option; empty when none
};

CommandLine readCommandLine(int argc, char** argv);
// Prints "vok-dev COMMAND: MESSAGE (try ...)" on standard error; returns 2.
int badCommandLine(const char* command, const std::string& message);
// What --help and an unknown option end with: the usage and 0, or the error
// and 2. -1 when the command goes on.
int helpOrOptionError(const CommandLine& line, const char* command, const char* usage);
