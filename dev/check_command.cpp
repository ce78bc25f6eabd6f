#include "dev/check_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "dev/captured_output.h"
#include "dev/check.h"
#include "interpreter/loader.h"
#include "interpreter/state.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

const char* const usage =
    "usage: vok-dev check [--werror] [FOLDER | SCRIPT...]\n"
    "Loads each level script as vok does, without a window, and prints its problems as\n"
    "path:line:column: error|warning: message, with the line, a caret and vok's own report.\n"
    "A FOLDER (by default the working folder) stands for the script of every level in it,\n"
    "FOLDER/levels/level1/script.txt, FOLDER/levels/level2/script.txt and on.\n"
    "  --werror   treat warnings as errors\n"
    "Exit status: 0 no error, 1 an error was found, 2 a wrong command line.\n"
    "Every warning is described in docs/warnings.md.\n";

const char* const levelScript = "levels/level1/script.txt";

// The level scripts of a game folder, level 1 first and the others by number;
// empty when it has no level 1.
std::vector<std::string> scriptsOfFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string prefix = folder == "." ? "" : folder + (folder.back() == '/' ? "" : "/");
    std::map<long, std::string> levels;
    std::error_code error;
    for (fs::directory_iterator it(prefix + "levels", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const long number = name.rfind("level", 0) == 0 ? std::strtol(name.c_str() + 5, nullptr, 10) : 0;
        const std::string script = prefix + "levels/" + name + "/script.txt";
        if (number >= 1 && name == "level" + std::to_string(number) && pathExists(script))
            levels[number] = script;
    }
    std::vector<std::string> scripts;
    if (!levels.count(1)) return scripts;
    for (const auto& [number, script] : levels) scripts.push_back(script);
    return scripts;
}

// Prints the script's diagnostics; whether one of them is an error.
bool checkFile(const std::string& path, bool warningsAreErrors) {
    bool loaded = false;
    std::string printed = capturedOutputOf([&] { loaded = loadScript(path.c_str()); });
    if (!loaded && interp.lastError.code < 0) {
        // Not even read: vok stops with its message, which has no place in the text.
        std::printf("%s: error: cannot read the script; vok reports \"%s\"\n", escapeControlBytes(path).c_str(),
                    escapeControlBytes(printed).c_str());
        return true;
    }
    std::string text = interp.script.text;
    bool failed = false;
    for (Diagnostic& d : checkScript(path, text)) {
        if (warningsAreErrors) d.isError = true;
        failed = failed || d.isError;
        std::string shown = formatDiagnostic(d);
        std::fwrite(shown.data(), 1, shown.size(), stdout);
    }
    return failed;
}

int commandLineError(const std::string& message) {
    std::fprintf(stderr, "vok-dev check: %s (try 'vok-dev check --help')\n", escapeControlBytes(message).c_str());
    return 2;
}

}  // namespace

int runCheckCommand(int argc, char** argv) {
    bool warningsAreErrors = false;
    std::vector<std::string> paths;
    bool options = true;  // until "--", after which every argument is a path
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (!options) {
            paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--werror") warningsAreErrors = true;
        else if (argument.size() > 1 && argument[0] == '-') return commandLineError("unknown option '" + argument + "'");
        else paths.push_back(argument);
    }
    if (paths.empty()) paths.push_back(".");
    std::vector<std::string> scripts;
    for (const std::string& path : paths) {
        if (!isFolder(path)) {
            if (!pathExists(path)) return commandLineError("no such file or folder: '" + path + "'");
            scripts.push_back(path);
            continue;
        }
        const std::vector<std::string> levels = scriptsOfFolder(path);
        if (levels.empty()) return commandLineError("'" + path + "' holds no " + levelScript);
        scripts.insert(scripts.end(), levels.begin(), levels.end());
    }
    bool failed = false;
    for (const std::string& script : scripts) failed = checkFile(script, warningsAreErrors) || failed;
    std::fflush(stdout);
    return failed ? 1 : 0;
}
