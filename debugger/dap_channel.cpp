#include "debugger/dap_channel.h"

#include <chrono>
#include <cstdio>

#include "debugger/dap_framing.h"
#include "platform/platform.h"

namespace {

// How often the reader looks whether the channel closes while no input comes.
constexpr int closeLookInterval = 50;  // ms

void endInput(DapChannel& channel, const std::string& reason) {
    std::lock_guard<std::mutex> guard(channel.lock);
    channel.ended = true;
    channel.endReason = reason;
    channel.waiting.store(true);
    channel.arrived.notify_all();
}

void readMessages(DapChannel& channel) {
    FrameReader frames;
    char chunk[65536];
    while (!channel.closing.load()) {
        if (!waitForInput(channel.input, closeLookInterval)) continue;
        const long count = readSome(channel.input, chunk, sizeof chunk);
        if (count <= 0) {
            endInput(channel, frames.pending.empty() ? "" : "the input ended inside a message");
            return;
        }
        addInput(frames, chunk, static_cast<size_t>(count));
        for (;;) {
            std::string message, error;
            const FrameResult result = takeMessage(frames, message, error);
            if (result == FrameResult::NeedMore) break;
            if (result == FrameResult::Broken) return endInput(channel, error);
            std::unique_lock<std::mutex> guard(channel.lock);
            while (channel.waitingBytes > maxWaitingBytes && !channel.closing.load())
                channel.taken.wait_for(guard, std::chrono::milliseconds(closeLookInterval));
            channel.waitingBytes += message.size();
            channel.messages.push_back(std::move(message));
            channel.waiting.store(true);
            channel.arrived.notify_all();
        }
    }
}

}  // namespace

bool openChannel(DapChannel& channel) {
    if (!takeStandardFiles(channel.input, channel.output)) {
        std::fputs("vok-dev debug: cannot take standard input and output for the protocol\n", stderr);
        return false;
    }
    channel.reader = std::thread(readMessages, std::ref(channel));
    return true;
}

bool nextMessage(DapChannel& channel, std::string& message, int timeoutMs) {
    std::unique_lock<std::mutex> guard(channel.lock);
    if (channel.messages.empty() && !channel.ended && timeoutMs > 0)
        channel.arrived.wait_for(guard, std::chrono::milliseconds(timeoutMs));
    if (channel.messages.empty()) {
        channel.waiting.store(channel.ended);
        return false;
    }
    message = std::move(channel.messages.front());
    channel.messages.pop_front();
    channel.waitingBytes -= message.size();
    channel.taken.notify_all();
    channel.waiting.store(!channel.messages.empty() || channel.ended);
    return true;
}

void sendBody(DapChannel& channel, const std::string& body) {
    const std::string framed = framedMessage(body);
    if (channel.output >= 0) writeAll(channel.output, framed.data(), framed.size());
}

void closeChannel(DapChannel& channel) {
    channel.closing.store(true);
    if (channel.reader.joinable()) channel.reader.join();
    giveBackStandardFiles(channel.input, channel.output);
    channel.input = channel.output = -1;
}
