/*
 * Opens a path, sizes the caller's buffer from fstat and fills it with read until end of file; the
 * descriptor is closed in one place, whatever the outcome.
 */
#include "interpreter/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

static FileRead readOpenFile(int fd, size_t maxBytes, std::string& buffer) {
    struct stat info {};
    // Asked of the open descriptor, not the path, so the file checked is the file read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::NotRegular;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return FileRead::TooLarge;
    // One byte more than the file holds shows a file that grew meanwhile.
    buffer.resize(static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            // With maxBytes 100, a file of 60 that grows takes the buffer from 61 to 101 bytes;
            // filling all 101 proves it too large.
            if (buffer.size() > maxBytes) return FileRead::TooLarge;
            buffer.resize(std::min(buffer.size() * 2, maxBytes + 1));
        }
        const ssize_t count = read(fd, &buffer[filled], buffer.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return FileRead::ReadFailed;
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    // Drops the unfilled tail, which only a successful read does.
    buffer.resize(filled);
    return FileRead::Read;
}

FileRead readWholeFile(const char* path, size_t maxBytes, std::string& buffer) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileRead::NotOpened;
    const FileRead result = readOpenFile(fd, maxBytes, buffer);
    close(fd);
    return result;
}
