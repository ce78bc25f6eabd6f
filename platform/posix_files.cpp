// Files through the POSIX interface, on Linux and in a web page alike
// (emscripten's file system offers it too).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

bool openFileForReading(const char* path, PlatformFile& file) {
    file.fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return file.fd >= 0;
}

bool regularFileSize(const PlatformFile& file, uint64_t& size) {
    struct stat info {};
    if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

long readSome(int fd, void* buffer, size_t size) {
    for (;;) {
        const ssize_t count = read(fd, buffer, size);
        if (count >= 0 || errno != EINTR) return count;
    }
}

long readFile(const PlatformFile& file, void* buffer, size_t size) { return readSome(file.fd, buffer, size); }

void closeFile(PlatformFile& file) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}
