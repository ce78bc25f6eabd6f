/*
 * Makes a new game folder from a script held in the program and three files copied from the
 * resources that come with it. The command line is checked first, then the target folder and the
 * resources, and only then is anything written. The script is written last, after the pictures and
 * the font. Each failure prints one line and ends with status 1, and what was made up to then
 * stays on disk.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/dev_command_line.h"
#include "app/dev_commands.h"
#include "app/dev_game_files.h"

namespace fs = std::filesystem;

// The level script of a new game: short, commented, and free of every trap
// that `vok-dev check` warns about.
static constexpr std::string_view starterScript = R"(// The level script of a new game. main() runs once and sets the scene up;
// then the player plays: select the units with a click or with a frame dragged
// to the right and downwards, send them with a right click, quit with Escape.
//
// The language looks like C, with a few surprises (docs/language.md lists
// them): a space or a line end on both sides of every brace, every body of
// if, else, while and for braced, no initial values in declarations.
// `vok-dev check` finds these; `vok-dev run` reloads the game on every save.

// Escape is bound to this function in main().
int quit() {
    exitgame();
}

int main() {
    changewindowname("My game");

    // The title. A text is stretched to its rectangle, so a large font keeps
    // it sharp.
    changeallfont("arial.ttf", 24);
    createtext("My game", 250, 20, 140, 32);

    // Three units in a row, each drawn with levels/level1/img/peon.bmp.
    createunit(0, 200, 240);
    createunit(0, 300, 240);
    createunit(0, 400, 240);

    // Key codes are the keyboard's scancodes: 41 is Escape.
    addexectfunckey(0, 41, quit);

    print("Select the units with the mouse and send them with a right click.");
}
)";

static const char usage[] =
    "usage: vok-dev new FOLDER\n"
    "Makes a game folder that runs at once: a short level script to start from,\n"
    "the unit picture, the selection frame and the font. FOLDER must not exist\n"
    "or be empty. Then play it with 'vok-dev run FOLDER'.\n";

// Returns the exit status 1, so that a caller can report and leave in one statement.
static int fail(const std::string& message) {
    std::fprintf(stderr, "vok-dev new: %s\n", message.c_str());
    return 1;
}

// The folder as a shell command names it: quoted unless it is plain.
static std::string shellWord(const std::string& word) {
    // An empty word is not plain: it becomes '' and so remains an argument of its own.
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                "._-/+~") == std::string::npos)
        return word;
    // Within single quotes a shell takes every character as it is, except the single quote itself.
    std::string quoted = "'";
    // A single quote closes the quoting, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

static bool writeStarterScript(const fs::path& path) {
    // Binary mode writes the text byte for byte, with no change of its line ends.
    std::ofstream out(path, std::ios::binary);
    out.write(starterScript.data(), std::streamsize(starterScript.size()));
    // Closed before the test, because the last buffered bytes may reach the disk only here and a
    // full disk would show only then.
    out.close();
    return bool(out);
}

static int makeGame(const std::string& folder) {
    std::error_code error;
    const fs::path root(folder);
    // A folder that exists but is empty passes, and so does a path that does not exist yet; a
    // plain file is refused.
    if (fs::exists(root, error) && !(fs::is_directory(root, error) && fs::is_empty(root, error)))
        return fail(folder + " exists and is not an empty folder");
    // Looked up before any folder is made, so a missing set of resources leaves nothing behind.
    const std::string resources = findGameResources();
    if (resources.empty()) return fail("cannot find the game files that come with vok-dev");
    // The copies below need their folders to be there, since copy_file makes none.
    fs::create_directories(root / gameLevelFolder / "img", error);
    fs::create_directories(root / fs::path(gameSelectionFrame).parent_path(), error);
    if (error) return fail("cannot make " + folder + ": " + error.message());
    for (const char* file : {gameUnitPicture, gameSelectionFrame, gameFont}) {
        // Without an overwrite option the copy fails if the target file is already there.
        fs::copy_file(fs::path(resources) / file, root / file, error);
        if (error) return fail("cannot write " + (root / file).string() + ": " + error.message());
    }
    if (!writeStarterScript(root / gameScriptFile)) return fail("cannot write " + (root / gameScriptFile).string());
    // The message shows the folder as it was given; only the two commands to paste need the quoted
    // form.
    const std::string word = shellWord(folder);
    std::printf("Made a new game in %s. Play it, and check its script:\n    vok-dev run %s\n    vok-dev check %s\n",
                folder.c_str(), word.c_str(), word.c_str());
    return 0;
}

int runNewCommand(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    // Statuses 0 and 2 end the command here; -1 lets it go on.
    if (int status = helpOrOptionError(line, "new", usage); status >= 0) return status;
    if (line.folders.size() != 1) return badCommandLine("new", "takes one folder, the one to make");
    return makeGame(line.folders[0]);
}
