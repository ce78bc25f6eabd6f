#include "app/dev_command_line.h"

#include <cstdio>

#include "dev/diagnostics.h"

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine line;
    bool options = true;  // until "--", after which every argument is a folder
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options)
            line.folders.push_back(arg);
        else if (arg == "--")
            options = false;
        else if (arg == "--help" || arg == "-h")
            line.help = true;
        else if (arg.size() > 1 && arg[0] == '-' && line.error.empty())
            line.error = "unknown option '" + arg + "'";
        else
            line.folders.push_back(arg);
    }
    return line;
}

int badCommandLine(const char* command, const std::string& message) {
    std::fprintf(stderr, "vok-dev %s: %s (try 'vok-dev %s --help')\n", command, escapeControlBytes(message).c_str(),
                 command);
    return 2;
}

int helpOrOptionError(const CommandLine& line, const char* command, const char* usage) {
    // An error wins over help: "--help --bad" returns 2.
    if (!line.error.empty()) return badCommandLine(command, line.error);
    if (!line.help) return -1;
    std::fputs(usage, stdout);
    return 0;
}
