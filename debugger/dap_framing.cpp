#include "debugger/dap_framing.h"

#include <cctype>
#include <string_view>

namespace {

// The value of a Content-Length header, or false when it is none.
bool readLength(std::string_view value, size_t& length) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.empty() || value.size() > 12) return false;
    length = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

void addInput(FrameReader& reader, const char* bytes, size_t count) { reader.pending.append(bytes, count); }

FrameResult takeMessage(FrameReader& reader, std::string& message, std::string& error) {
    const size_t headerEnd = reader.pending.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        if (reader.pending.size() <= maxHeaderBytes) return FrameResult::NeedMore;
        error = "a message header longer than " + std::to_string(maxHeaderBytes) + " bytes";
        return FrameResult::Broken;
    }
    if (headerEnd > maxHeaderBytes) {
        error = "a message header longer than " + std::to_string(maxHeaderBytes) + " bytes";
        return FrameResult::Broken;
    }
    bool lengthGiven = false;
    size_t length = 0;
    const std::string_view header(reader.pending.data(), headerEnd);
    for (size_t start = 0; start <= header.size();) {
        size_t end = header.find("\r\n", start);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            error = "a message header line without a \":\"";
            return FrameResult::Broken;
        }
        if (sameNameIgnoringCase(line.substr(0, colon), "Content-Length")) {
            if (!readLength(line.substr(colon + 1), length)) {
                error = "a Content-Length that is no number of bytes";
                return FrameResult::Broken;
            }
            lengthGiven = true;
        }
        start = end + 2;
    }
    if (!lengthGiven) {
        error = "a message header without a Content-Length";
        return FrameResult::Broken;
    }
    if (length > maxMessageBytes) {
        error = "a message of " + std::to_string(length) + " bytes, beyond the " +
                std::to_string(maxMessageBytes) + " a message may have";
        return FrameResult::Broken;
    }
    const size_t bodyStart = headerEnd + 4;
    if (reader.pending.size() - bodyStart < length) return FrameResult::NeedMore;
    message.assign(reader.pending, bodyStart, length);
    reader.pending.erase(0, bodyStart + length);
    return FrameResult::Message;
}

std::string framedMessage(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
