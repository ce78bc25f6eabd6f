#include "app/dev_zip.h"

#include <cstdint>
#include <fstream>

static uint32_t crc32Of(const std::string& bytes) {
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

static void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The fields that the local header and the central directory share: version
// needed, flags (bit 11: UTF-8 names), method 0 (stored), time and date
// (1 January 1980), CRC, sizes, name length.
static void putCommonFields(std::string& out, const ZipEntry& entry, uint32_t crc) {
    put(out, 20, 2);
    put(out, 0x0800, 2);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, 0x21, 2);
    put(out, crc, 4);
    put(out, static_cast<uint32_t>(entry.bytes.size()), 4);
    put(out, static_cast<uint32_t>(entry.bytes.size()), 4);
    put(out, static_cast<uint32_t>(entry.name.size()), 2);
}

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    std::string archive, directory;
    for (const ZipEntry& entry : entries) {
        if (entry.bytes.size() >= 0xFFFFFFFFu || archive.size() >= 0xFFFFFFFFu || entry.name.size() > 0xFFFF)
            return false;
        const uint32_t crc = crc32Of(entry.bytes);
        const auto offset = static_cast<uint32_t>(archive.size());
        put(archive, 0x04034b50, 4);
        putCommonFields(archive, entry, crc);
        put(archive, 0, 2);
        archive += entry.name;
        archive += entry.bytes;
        put(directory, 0x02014b50, 4);
        put(directory, 0x031E, 2);  // made by: Unix, so the modes below count
        putCommonFields(directory, entry, crc);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0100644u << 16, 4);
        put(directory, offset, 4);
        directory += entry.name;
    }
    if (entries.size() > 0xFFFF || archive.size() + directory.size() >= 0xFFFFFFFFu) return false;
    const auto directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    put(archive, 0x06054b50, 4);
    put(archive, 0, 4);
    put(archive, static_cast<uint32_t>(entries.size()), 2);
    put(archive, static_cast<uint32_t>(entries.size()), 2);
    put(archive, static_cast<uint32_t>(directory.size()), 4);
    put(archive, directoryOffset, 4);
    put(archive, 0, 2);
    std::ofstream out(path, std::ios::binary);
    out.write(archive.data(), std::streamsize(archive.size()));
    out.close();
    return bool(out);
}
