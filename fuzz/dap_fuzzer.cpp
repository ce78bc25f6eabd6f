// fuzz/dap_fuzzer.cpp: libFuzzer target over what a debug client sends
// vok-dev debug. The bytes after the first are framed as the channel's reader
// frames them, handed over in pieces of the size the first byte sets; every
// message that is JSON is written back and read again, which must give the
// same text; and every message goes to a debug session's requests, as the
// adapter serves them before and between a game's runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "debugger/dap_channel.h"
#include "debugger/dap_framing.h"
#include "debugger/debug_session.h"
#include "debugger/json.h"

namespace {

bool noWindow() { return false; }
void noClock(bool) {}
std::string noOccasion() { return "main()"; }

// A value written and read again is the same value, written the same.
void checkRoundTrip(const std::string& message) {
    JsonValue value, again;
    std::string error;
    if (!parseJson(message, value, error)) return;
    const std::string written = writeJson(value);
    if (!parseJson(written, again, error) || writeJson(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = data[0] % 64 + 1;
    FrameReader reader;
    DapChannel channel;  // no output: the replies go nowhere
    openDebugSession(channel, DebugHost{noWindow, noClock, noOccasion}, "");
    for (size_t at = 1; at < size; at += piece) {
        addInput(reader, reinterpret_cast<const char*>(data) + at, std::min(piece, size - at));
        for (;;) {
            std::string message, error;
            const FrameResult result = takeMessage(reader, message, error);
            if (result == FrameResult::Broken) at = size;
            if (result != FrameResult::Message) break;
            checkRoundTrip(message);
            channel.messages.push_back(std::move(message));
        }
    }
    channel.waiting.store(true);
    serveSession();
    return 0;
}
