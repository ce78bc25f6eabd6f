#include "interpreter/console.h"

#include <cinttypes>
#include <cstdio>

void consoleWrite(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void consoleWriteNumber(int64_t value) { std::printf("%" PRId64, value); }

void consoleFlush() { std::fflush(stdout); }

int consoleReadByte() {
    consoleFlush();
    int byte = std::getchar();
    return byte == EOF ? -1 : byte;
}

bool consoleReadLine(std::string& line) {
    consoleFlush();
    line.clear();
    int byte = std::getchar();
    if (byte == EOF) return false;
    while (byte != EOF && byte != '\n') {
        line.push_back(static_cast<char>(byte));
        byte = std::getchar();
    }
    return true;
}
