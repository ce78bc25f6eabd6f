#include "interpreter/console.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "interpreter/statements.h"
#include "platform/platform.h"

void consoleWrite(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void consoleWriteNumber(int64_t value) { std::printf("%" PRId64, value); }

void consoleFlush() { std::fflush(stdout); }

// How often a wait for input looks for a stop that the program looks for
// itself (the window closed).
constexpr int inputLookInterval = 20;  // ms

// Before getchar would wait for the descriptor: the wait happens here instead,
// in slices, with a look for a stop between them, until input, its end or an
// error is there for getchar to read.
static void awaitInput() {
    while (standardInputBufferEmpty()) {
        lookForStop();
        if (waitForStandardInput(inputLookInterval)) return;
    }
}

// The next byte of standard input, or EOF at its end (or on a read error).
static int readInputByte() {
    for (;;) {
        awaitInput();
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
