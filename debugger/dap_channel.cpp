#include "debugger/dap_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "debugger/dap_framing.h"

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
        pollfd ready{channel.input, POLLIN, 0};
        const int polled = poll(&ready, 1, closeLookInterval);
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        const ssize_t count = polled < 0 ? -1 : read(channel.input, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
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
            std::lock_guard<std::mutex> guard(channel.lock);
            channel.messages.push_back(std::move(message));
            channel.waiting.store(true);
            channel.arrived.notify_all();
        }
    }
}

}  // namespace

bool openChannel(DapChannel& channel) {
    std::fflush(stdout);
    channel.input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    channel.output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nothing = open("/dev/null", O_RDONLY);
    if (channel.input < 0 || channel.output < 0 || nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 ||
        dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fprintf(stderr, "vok-dev debug: cannot take standard input and output: %s\n", std::strerror(errno));
        return false;
    }
    close(nothing);
    // A client that goes away leaves the writes nowhere to go: that is an
    // error of the write, not the end of the process.
    signal(SIGPIPE, SIG_IGN);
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
    channel.waiting.store(!channel.messages.empty() || channel.ended);
    return true;
}

void sendBody(DapChannel& channel, const std::string& body) {
    const std::string framed = framedMessage(body);
    for (size_t written = 0; written < framed.size();) {
        const ssize_t count = write(channel.output, framed.data() + written, framed.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<size_t>(count);
    }
}

void closeChannel(DapChannel& channel) {
    channel.closing.store(true);
    if (channel.reader.joinable()) channel.reader.join();
    if (channel.input >= 0) dup2(channel.input, STDIN_FILENO);
    if (channel.output >= 0) dup2(channel.output, STDOUT_FILENO);
    if (channel.input >= 0) close(channel.input);
    if (channel.output >= 0) close(channel.output);
    channel.input = channel.output = -1;
}
