#include "saves/save_location.h"

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

// Long enough for any name a person gives a game, short of file systems' limits.
static constexpr size_t longestGameName = 48;

// FNV-1a, 64 bits: stable on every machine and from one Vok to the next.
static uint64_t hashOf(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    return hash;
}

// The folder's own name with every byte that might trouble a shell or another
// file system made "_".
static std::string plainNameOf(const std::string& folder) {
    std::string name = folder.substr(folder.find_last_of('/') + 1, std::string::npos);
    if (name.empty()) name = "game";
    if (name.size() > longestGameName) name.resize(longestGameName);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || (c == '.' && &c != &name[0]);
        if (!plain) c = '_';
    }
    return name;
}

std::string saveFileOf(const std::string& gameFolder) {
    const std::string data = userDataFolder();
    if (data.empty()) return "";
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(hashOf(gameFolder)));
    return data + "/vok/" + plainNameOf(gameFolder) + "-" + hash + "/numbers.sav";
}
