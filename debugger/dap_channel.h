// debugger/dap_channel.h: the debug protocol's channel over the process's
// standard input and output. The channel takes both descriptors for itself and
// leaves /dev/null as standard input and standard error as standard output in
// their place, so that nothing else the process reads or prints (a script
// reading the console, a library's message) ever meets the protocol.
//
// A thread reads and frames the input; the main thread takes whole messages
// when it is ready for them, and writes.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// What the reader hands over and the main thread has not taken yet, at most:
// past it the reader waits, and the client with it.
constexpr size_t maxWaitingBytes = size_t{64} << 20;

struct DapChannel {
    int input = -1;
    int output = -1;
    std::thread reader;
    std::mutex lock;  // guards what the reader hands over: messages, ended, endReason
    std::condition_variable arrived;
    std::condition_variable taken;
    std::deque<std::string> messages;
    size_t waitingBytes = 0;  // the bytes of `messages`
    bool ended = false;      // no message comes any more
    std::string endReason;   // why, for standard error; empty at a clean end of the input
    std::atomic<bool> waiting{false};  // a message or the end waits to be taken
    std::atomic<bool> closing{false};
};

// False (with the reason on standard error) when the descriptors cannot be taken.
bool openChannel(DapChannel& channel);
// The next message into `message`, waiting at most `timeoutMs`; false when
// there is none yet or none comes any more (`channel.ended`).
bool nextMessage(DapChannel& channel, std::string& message, int timeoutMs);
// Writes one message's body with its header; a client gone is no error here:
// the reader sees the end. A channel without an output writes nothing.
void sendBody(DapChannel& channel, const std::string& body);
// Stops the reader and gives standard input and output back.
void closeChannel(DapChannel& channel);
