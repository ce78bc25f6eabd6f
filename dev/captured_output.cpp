#include "dev/captured_output.h"

#include <cstdio>

#include "interpreter/console.h"
#include "platform/platform.h"

namespace {

// Standard output turned to a temporary file while it lives; a file rather
// than a pipe, so that no amount of output can block the writer.
class OutputCapture {
public:
    OutputCapture() {
        std::fflush(stdout);
        file = std::tmpfile();
        if (file) saved = redirectStandardOutput(file);
    }
    ~OutputCapture() {
        std::fflush(stdout);
        restoreStandardOutput(saved);
        if (file) std::fclose(file);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::string text() {
        std::string out;
        if (!file) return out;
        std::fflush(stdout);
        std::rewind(file);
        char chunk[4096];
        while (size_t count = std::fread(chunk, 1, sizeof chunk, file)) out.append(chunk, count);
        return out;
    }

private:
    std::FILE* file = nullptr;
    int saved = -1;
};

}  // namespace

std::string capturedOutputOf(const std::function<void()>& run) {
    // What the interpreter prints is caught here, also while its output goes
    // elsewhere.
    const ConsoleSink sink = consoleSink();
    setConsoleSink(nullptr);
    OutputCapture capture;
    try {
        run();
    } catch (...) {
        setConsoleSink(sink);
        throw;
    }
    setConsoleSink(sink);
    return capture.text();
}
