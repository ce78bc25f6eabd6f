#include "interpreter/console.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "interpreter/statements.h"
#include "platform/platform.h"

static ConsoleSink sinkOfOutput = nullptr;

void setConsoleSink(ConsoleSink sink) { sinkOfOutput = sink; }
ConsoleSink consoleSink() { return sinkOfOutput; }

void consoleWrite(std::string_view text) {
    if (sinkOfOutput) return sinkOfOutput(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void consoleWriteNumber(int64_t value) {
    if (!sinkOfOutput) {
        std::printf("%" PRId64, value);
        return;
    }
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%" PRId64, value);
    sinkOfOutput(std::string_view(digits, static_cast<size_t>(length)));
}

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
