#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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
//
// To add a level, make a folder levels/level2/ beside this one's with its
// own script.txt and img/peon.bmp (and the pictures and sounds it loads), and
// call gotolevel(2) where the player is to go on. A new level keeps only the
// window and the saved numbers (savenumber and loadnumber), which carry a
// score or a choice from level to level and from game to game.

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

// The folder as a shell command names it: quoted unless it is plain, and
// never read as an option.
static std::string shellWord(const std::string& folder) {
    const std::string word = folder.compare(0, 1, "-") == 0 ? "./" + folder : folder;
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                "._-/+~") == std::string::npos)
        return word;
    std::string quoted = "'";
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

// The game's files in `root`; what went wrong, or empty. A file is named in
// `folder`, where the game is to be.
static std::string layOutGame(const fs::path& root, const std::string& resources, const std::string& folder) {
    std::error_code error;
    fs::create_directories(root / gameLevelFolder / "img", error);
    fs::create_directories(root / fs::path(gameSelectionFrame).parent_path(), error);
    if (error) return "cannot make " + folder + ": " + error.message();
    for (const char* file : {gameUnitPicture, gameSelectionFrame, gameFont}) {
        fs::copy_file(fs::path(resources) / file, root / file, error);
        if (error) return "cannot write " + (fs::path(folder) / file).string() + ": " + error.message();
    }
    if (!writeStarterScript(root / gameScriptFile))
        return "cannot write " + (fs::path(folder) / gameScriptFile).string();
    return "";
}

// A new hidden folder beside `root`, named after it; empty when none can be made.
static fs::path makeFolderBeside(const fs::path& root, std::error_code& error) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = "." + root.filename().string() + ".new-" + std::to_string(random());
        const fs::path folder = root.parent_path() / name;
        if (fs::create_directory(folder, error)) return folder;
        if (error) break;
    }
    if (!error) error = std::make_error_code(std::errc::file_exists);
    return {};
}

// Puts the game made in `made` at `root`: the folder itself where there is
// none, or what it holds into the empty folder that is there (which may be the
// working folder of the shell that asked), all or nothing.
static bool putInPlace(const fs::path& made, const fs::path& root, bool exists, std::error_code& error) {
    if (!exists) {
        fs::rename(made, root, error);
        return !error;
    }
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(made, error))
        names.push_back(entry.path().filename());
    if (error) return false;
    for (size_t moved = 0; moved < names.size(); ++moved) {
        fs::rename(made / names[moved], root / names[moved], error);
        if (!error) continue;
        std::error_code ignored;
        while (moved-- > 0) fs::rename(root / names[moved], made / names[moved], ignored);
        return false;
    }
    return true;
}

// The game is made in a folder of its own beside the target and only then put
// in its place, so that a failure on the way (a full disk) leaves nothing: no
// half-written game that a second try would refuse.
static int makeGame(const std::string& folder) {
    std::error_code error;
    fs::path root = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (!root.has_filename()) root = root.parent_path();
    const bool exists = fs::exists(root, error);
    if (exists && !(fs::is_directory(root, error) && fs::is_empty(root, error)))
        return fail(folder + " exists and is not an empty folder");
    const std::string resources = findGameResources();
    if (resources.empty()) return fail("cannot find the game files that come with vok-dev");
    // The folders above the target that are made for it go again on a failure.
    std::vector<fs::path> madeAbove;
    for (fs::path above = root.parent_path(); !above.empty() && !fs::exists(above, error); above = above.parent_path())
        madeAbove.push_back(above);
    fs::create_directories(root.parent_path(), error);
    fs::path made;
    if (!error) made = makeFolderBeside(root, error);
    std::string failure =
        error ? "cannot make " + folder + ": " + error.message() : layOutGame(made, resources, folder);
    if (failure.empty() && !putInPlace(made, root, exists, error))
        failure = "cannot make " + folder + ": " + error.message();
    if (!made.empty()) fs::remove_all(made, error);
    if (!failure.empty()) {
        for (const fs::path& above : madeAbove) fs::remove(above, error);
        return fail(failure);
    }
    const std::string word = shellWord(folder);
    std::printf("Made a new game in %s. Play it, and check its script:\n    vok-dev run %s\n    vok-dev check %s\n",
                folder.c_str(), word.c_str(), word.c_str());
    return 0;
}

int runNewCommand(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    if (int status = helpOrOptionError(line, "new", usage); status >= 0) return status;
    if (line.folders.size() != 1) return badCommandLine("new", "takes one folder, the one to make");
    if (line.folders[0].empty()) return badCommandLine("new", "the folder to make has no name");
    return makeGame(line.folders[0]);
}
