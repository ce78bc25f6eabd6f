// debugger/dap_framing.h: the framing of the debug protocol's messages: a
// header of "Name: value" lines ended by a blank line, whose Content-Length
// gives the bytes of the JSON body that follows. The reader takes input as it
// comes and never trusts it: a header too long, a length missing, malformed or
// beyond maxMessageBytes breaks the stream, which has no place to go on from.
#pragma once
#include <cstddef>
#include <string>

constexpr size_t maxHeaderBytes = 4096;
constexpr size_t maxMessageBytes = size_t{16} << 20;

enum class FrameResult { Message, NeedMore, Broken };

// The bytes read so far and not yet taken.
struct FrameReader {
    std::string pending;
};

void addInput(FrameReader& reader, const char* bytes, size_t count);
// The next whole message's body into `message`, NeedMore when it has not all
// come yet, or Broken with the reason in `error`; once broken, it stays so.
FrameResult takeMessage(FrameReader& reader, std::string& message, std::string& error);
// A body with its header, as it goes out.
std::string framedMessage(const std::string& body);
