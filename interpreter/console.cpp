#include "interpreter/console.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "interpreter/statements.h"

void consoleWrite(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void consoleWriteNumber(int64_t value) { std::printf("%" PRId64, value); }

void consoleFlush() { std::fflush(stdout); }

// The next byte of standard input, or EOF at its end (or on a read error).
static int readInputByte() {
    for (;;) {
        if (stopRequested()) throw ScriptStopped{};
        errno = 0;
        int byte = std::getchar();
        if (byte != EOF || !std::ferror(stdin) || errno != EINTR) return byte;
        std::clearerr(stdin);
    }
}

int consoleReadByte() {
    consoleFlush();
    int byte = readInputByte();
    return byte == EOF ? -1 : byte;
}

bool consoleReadLine(const std::function<void(char)>& take) {
    consoleFlush();
    int byte = readInputByte();
    if (byte == EOF) return false;
    for (; byte != EOF && byte != '\n'; byte = readInputByte()) take(static_cast<char>(byte));
    return true;
}
