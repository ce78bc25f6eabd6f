// interpreter/file_read.h: reads a whole file that the game names (the level
// script, a picture) in bounded time and memory. Only a regular file is read:
// a FIFO, a device or a folder might never end or never start.
#pragma once
#include <cstddef>
#include <string>

enum class FileRead {
    Read,        // the whole file is in the buffer
    NotOpened,   // no such file, or it does not open
    NotRegular,  // a FIFO, a device, a folder, ...
    ReadFailed,  // it opened but reading it failed
    TooLarge,    // more than the bound, also when it grew past it while read
};

FileRead readWholeFile(const char* path, size_t maxBytes, std::string& buffer);
