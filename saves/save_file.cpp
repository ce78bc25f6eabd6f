#include "saves/save_file.h"

#include <cstring>

static constexpr char fileMark[8] = {'V', 'o', 'k', 'S', 'a', 'v', 'e', 's'};
static constexpr uint32_t formatVersion = 1;
static constexpr size_t headerSize = sizeof fileMark + 4 + 4;
static constexpr size_t fileSize = headerSize + 4 * savedNumberSlots + 4;

static void putWord(std::string& bytes, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((word >> shift) & 0xff));
}

static uint32_t wordAt(const std::string& bytes, size_t at) {
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = (word << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return word;
}

// The CRC-32 of zlib and PNG, bit by bit: a file is a kilobyte.
static uint32_t crc32(const char* bytes, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string encodeSaveFile(const int32_t (&slots)[savedNumberSlots]) {
    std::string bytes(fileMark, sizeof fileMark);
    putWord(bytes, formatVersion);
    putWord(bytes, savedNumberSlots);
    for (int32_t value : slots) putWord(bytes, static_cast<uint32_t>(value));
    putWord(bytes, crc32(bytes.data(), bytes.size()));
    return bytes;
}

SaveFileContent decodeSaveFile(const std::string& bytes, int32_t (&slots)[savedNumberSlots]) {
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), fileMark, sizeof fileMark) != 0)
        return SaveFileContent::Damaged;
    const uint32_t version = wordAt(bytes, sizeof fileMark);
    // A later format may be laid out otherwise; only its version is read.
    if (version > formatVersion) return SaveFileContent::Newer;
    if (version != formatVersion || bytes.size() != fileSize || wordAt(bytes, sizeof fileMark + 4) != savedNumberSlots ||
        wordAt(bytes, fileSize - 4) != crc32(bytes.data(), fileSize - 4))
        return SaveFileContent::Damaged;
    for (int32_t slot = 0; slot < savedNumberSlots; ++slot)
        slots[slot] = static_cast<int32_t>(wordAt(bytes, headerSize + 4 * static_cast<size_t>(slot)));
    return SaveFileContent::Slots;
}
