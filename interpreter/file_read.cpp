#include "interpreter/file_read.h"

#include <algorithm>

#include "platform/platform.h"

static FileRead readOpenFile(const PlatformFile& file, size_t maxBytes, std::string& buffer) {
    uint64_t size = 0;
    if (!regularFileSize(file, size)) return FileRead::NotRegular;
    if (size > maxBytes) return FileRead::TooLarge;
    // One byte more than the file holds shows a file that grew meanwhile.
    buffer.resize(static_cast<size_t>(size) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            if (buffer.size() > maxBytes) return FileRead::TooLarge;
            buffer.resize(std::min(buffer.size() * 2, maxBytes + 1));
        }
        const long count = readFile(file, &buffer[filled], buffer.size() - filled);
        if (count < 0) return FileRead::ReadFailed;
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    buffer.resize(filled);
    return FileRead::Read;
}

FileRead readWholeFile(const char* path, size_t maxBytes, std::string& buffer) {
    PlatformFile file;
    if (!openFileForReading(path, file)) return FileRead::NotOpened;
    const FileRead result = readOpenFile(file, maxBytes, buffer);
    closeFile(file);
    return result;
}
