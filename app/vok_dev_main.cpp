// vok-dev: the tools for making a game with vok. It dispatches to its commands,
// each of which reads its own options.
#include <cstdio>
#include <cstring>

#include "app/dev_commands.h"
#include "dev/check_command.h"
#include "platform/platform.h"

static const char usage[] =
    "usage: vok-dev COMMAND [ARGUMENTS]\n"
    "The development companion of vok:\n"
    "  new FOLDER                   make a game folder that runs at once\n"
    "  run [FOLDER]                 play the game; errors show in the window, a save restarts it\n"
    "  check [FOLDER | SCRIPT...]   check level scripts without a window\n"
    "  debug [FOLDER]               a debug adapter for editors (Debug Adapter Protocol)\n"
    "  export --web|--linux GAME OUTDIR   a copy of the game to put on the web or give to Linux players\n"
    "'vok-dev COMMAND --help' tells more about a command.\n";

int main(int argc, char** argv) {
    keepFreedHeapMemory();
    openClosedStandardFiles();
    if (argc < 2) {
        std::fputs("vok-dev: no command given (try 'vok-dev --help')\n", stderr);
        return 2;
    }
    const char* command = argv[1];
    if (!std::strcmp(command, "--help") || !std::strcmp(command, "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (!std::strcmp(command, "new")) return runNewCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "run")) return runRunCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "check")) return runCheckCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "debug")) return runDebugCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "export")) return runExportCommand(argc - 1, argv + 1);
    std::fprintf(stderr, "vok-dev: unknown command '%s' (try 'vok-dev --help')\n", command);
    return 2;
}
