// vok: plays the game in its working folder, or in the folder it is given.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "common/config.h"
#include "platform/platform.h"

static const char usage[] =
    "usage: vok [FOLDER]\n"
    "Plays the game in FOLDER, or in the working folder when none is given: its\n"
    "levels/level1/script.txt, the pictures and sounds it loads, SysPics/select.bmp\n"
    "and arial.ttf. 'vok-dev run FOLDER' plays it while you write it.\n"
    "  --help      print this text\n"
    "  --version   print the version of vok\n";

static int badCommandLine(const std::string& message) {
    std::fprintf(stderr, "vok: %s (try 'vok --help')\n", message.c_str());
    return 2;
}

// After a start that failed in a folder without a game: where vok looked and
// how to start one. On standard error, so that what vok prints stays as it is.
static void tellWhereTheGameWasLookedFor() {
    if (pathExists(scriptPath)) return;
    std::fprintf(stderr,
                 "\nvok: %s holds no game (no %sscript.txt); play one with 'vok FOLDER' or 'vok-dev run FOLDER'\n",
                 workingFolder().c_str(), levelFolder);
}

int main(int argc, char** argv) {
    keepFreedHeapMemory();
    openClosedStandardFiles();
    std::string folder;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            std::fputs(usage, stdout);
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            std::printf("vok %s\n", VOK_VERSION);
            return 0;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return badCommandLine("unknown option '" + argument + "'");
        } else if (!folder.empty() || argument.empty()) {
            return badCommandLine(argument.empty() ? "an empty folder name" : "takes at most one folder");
        } else {
            folder = argument;
        }
    }
    std::string reason;
    if (!folder.empty() && !enterFolder(folder, reason)) return badCommandLine("cannot enter " + folder + ": " + reason);
    const int status = runGame();
    if (status != 0) tellWhereTheGameWasLookedFor();
    // Ended through exit, not a return from main: where main may have slept
    // and come back (in a web page), its return value no longer reaches the
    // runtime, while exit's status does.
    std::exit(status);
}
