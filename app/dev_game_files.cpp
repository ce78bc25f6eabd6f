#include "app/dev_game_files.h"

#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

// Relative to the folder of the executable, in the order tried; the build
// passes both in, so they follow its layout and the install's.
static const char* const resourceFolders[] = {VOK_BUILD_GAME_FOLDER, VOK_INSTALLED_GAME_FOLDER};

static bool holdsGameResources(const fs::path& folder) {
    std::error_code error;
    for (const char* file : {gameUnitPicture, gameSelectionFrame, gameFont})
        if (!fs::is_regular_file(folder / file, error)) return false;
    return true;
}

std::string findGameResources() {
    const std::string executable = executablePath();
    if (executable.empty()) return "";
    for (const char* relative : resourceFolders) {
        const fs::path folder = (fs::path(executable).parent_path() / relative).lexically_normal();
        if (holdsGameResources(folder)) return folder.string();
    }
    return "";
}
