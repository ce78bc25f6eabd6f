#include "dev/check_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dev/captured_output.h"
#include "dev/check.h"
#include "interpreter/loader.h"
#include "interpreter/state.h"
#include "platform/platform.h"

namespace {

const char* const usage =
    "usage: vok-dev check [--werror] [--quiet] [FOLDER | SCRIPT...]\n"
    "Loads each level script as vok does, without a window, and prints its problems as\n"
    "path:line:column: error|warning: message, with the line, a caret and vok's own report,\n"
    "or 'path: no problems found'. After 100 problems of a script the rest are counted.\n"
    "A FOLDER (by default the working folder) stands for FOLDER/levels/level1/script.txt.\n"
    "  --werror   treat warnings as errors\n"
    "  --quiet    print nothing for a script without problems\n"
    "Exit status: 0 no error, 1 an error was found, 2 a wrong command line.\n"
    "Every warning is described in docs/warnings.md.\n";

const char* const levelScript = "levels/level1/script.txt";

std::string scriptOfFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder == ".") return levelScript;
    return folder + (folder.back() == '/' ? "" : "/") + levelScript;
}

struct CheckOptions {
    bool warningsAreErrors = false;
    bool quiet = false;
};

void printText(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Prints the script's diagnostics; whether one of them is an error.
bool checkFile(const std::string& path, const CheckOptions& options) {
    bool loaded = false;
    std::string printed = capturedOutputOf([&] { loaded = loadScript(path.c_str()); });
    if (!loaded && interp.lastError.code < 0) {
        // Not even read: vok stops with its message, which has no place in the text.
        std::printf("%s: error: cannot read the script; vok reports \"%s\"\n", escapeControlBytes(path).c_str(),
                    escapeControlBytes(printed).c_str());
        return true;
    }
    // Taken, not copied: checkScript loads the text again.
    const std::string text = std::move(interp.script.text);
    LintCounts counts;
    std::vector<Diagnostic> diagnostics = checkScript(path, text, &counts);
    for (Diagnostic& d : diagnostics) {
        if (options.warningsAreErrors) d.isError = true;
        printText(formatDiagnostic(d));
    }
    printText(moreProblemsLine(path, diagnostics.size(), counts));
    if (diagnostics.empty() && !options.quiet) printText(escapeControlBytes(path) + ": no problems found\n");
    return counts.errors > 0 || (options.warningsAreErrors && counts.warnings > 0);
}

int commandLineError(const std::string& message) {
    std::fprintf(stderr, "vok-dev check: %s (try 'vok-dev check --help')\n", escapeControlBytes(message).c_str());
    return 2;
}

}  // namespace

int runCheckCommand(int argc, char** argv) {
    CheckOptions options;
    std::vector<std::string> paths;
    bool optionsEnded = false;  // by "--", after which every argument is a path
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (optionsEnded) {
            paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--werror") options.warningsAreErrors = true;
        else if (argument == "--quiet" || argument == "-q") options.quiet = true;
        else if (argument.size() > 1 && argument[0] == '-') return commandLineError("unknown option '" + argument + "'");
        else paths.push_back(argument);
    }
    if (paths.empty()) paths.push_back(".");
    std::vector<std::string> scripts;
    for (const std::string& path : paths) {
        std::string script = isFolder(path) ? scriptOfFolder(path) : path;
        if (!pathExists(script))
            return commandLineError(script == path ? "no such file or folder: '" + path + "'"
                                                   : "'" + path + "' holds no " + levelScript);
        scripts.push_back(script);
    }
    bool failed = false;
    for (const std::string& script : scripts) failed = checkFile(script, options) || failed;
    std::fflush(stdout);
    return failed ? 1 : 0;
}
