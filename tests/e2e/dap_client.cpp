#include "dap_client.h"

#include <cstdlib>

namespace {

constexpr double pollStep = 0.02;  // seconds

}  // namespace

void DapClient::readMessages() {
    const std::string output = run.output();
    for (;;) {
        const size_t headerEnd = output.find("\r\n\r\n", framedUpTo);
        if (headerEnd == std::string::npos) return;
        const std::string header = output.substr(framedUpTo, headerEnd - framedUpTo);
        const size_t colon = header.find(':');
        if (header.rfind("Content-Length", 0) != 0 || colon == std::string::npos) {
            ADD_FAILURE() << "the adapter wrote a header that is none: " << header;
            framedUpTo = output.size();
            return;
        }
        const size_t length = std::strtoul(header.c_str() + colon + 1, nullptr, 10);
        if (output.size() - (headerEnd + 4) < length) return;
        JsonValue message;
        std::string error;
        if (!parseJson(output.substr(headerEnd + 4, length), message, error))
            ADD_FAILURE() << "the adapter wrote a message that is no JSON: " << error;
        framedUpTo = headerEnd + 4 + length;
        if (textAt(message, "type") == "response") responses.push_back(message);
        if (textAt(message, "type") == "event") {
            if (textAt(message, "event") == "output") allOutput += textAt(message, "body.output");
            events.push_back(message);
        }
    }
}

JsonValue DapClient::request(const std::string& command, const std::string& arguments) {
    const int seq = nextSeq++;
    const std::string body = "{\"seq\":" + std::to_string(seq) + ",\"type\":\"request\",\"command\":\"" + command +
                             "\",\"arguments\":" + arguments + "}";
    run.sendInput("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    JsonValue response;
    if (takeWhenThere(responses, "request_seq", jsonNumber(seq), defaultTimeout, response)) return response;
    ADD_FAILURE() << "no response to " << command << "; errors:\n" << run.errorOutput();
    return JsonValue{};
}

bool DapClient::takeWhenThere(std::vector<JsonValue>& messages, const std::string& path, const JsonValue& value,
                              double timeout, JsonValue& taken) {
    const std::string wanted = writeJson(value);
    for (double waited = 0; waited < timeout; waited += pollStep) {
        readMessages();
        for (size_t i = 0; i < messages.size(); ++i)
            if (writeJson(valueAt(messages[i], path)) == wanted) {
                taken = messages[i];
                messages.erase(messages.begin() + static_cast<long>(i));
                return true;
            }
        sleepFor(pollStep);
    }
    return false;
}

JsonValue DapClient::waitEvent(const std::string& event, double timeout) {
    JsonValue found;
    if (takeWhenThere(events, "event", jsonString(event), timeout, found)) return found;
    ADD_FAILURE() << "no " << event << " event; output events:\n" << allOutput << "\nerrors:\n" << run.errorOutput();
    return JsonValue{};
}

std::string DapClient::outputText() {
    readMessages();
    return allOutput;
}

JsonValue DapClient::setBreakpoints(const std::string& breakpoints) {
    JsonValue source = jsonObject();
    setMember(source, "path", jsonString(folder + "/levels/level1/script.txt"));
    return request("setBreakpoints", "{\"source\":" + writeJson(source) + ",\"breakpoints\":" + breakpoints + "}");
}

void DapClient::start(const std::string& breakpoints, const std::string& launchArguments, const std::string& filters) {
    EXPECT_TRUE(valueAt(request("initialize", "{\"adapterID\":\"vok\"}"), "success").boolean);
    EXPECT_TRUE(valueAt(request("launch", launchArguments), "success").boolean);
    waitEvent("initialized");
    setBreakpoints(breakpoints);
    request("setExceptionBreakpoints", "{\"filters\":" + filters + "}");
    EXPECT_TRUE(valueAt(request("configurationDone"), "success").boolean);
}

int DapClient::topLine() {
    return static_cast<int>(numberAt(request("stackTrace", "{\"threadId\":1}"), "body.stackFrames.0.line"));
}

std::string DapClient::evaluate(const std::string& expression) {
    JsonValue text = jsonObject();
    setMember(text, "expression", jsonString(expression));
    const JsonValue frames = request("stackTrace", "{\"threadId\":1}");
    setMember(text, "frameId", valueAt(frames, "body.stackFrames.0.id"));
    const JsonValue reply = request("evaluate", writeJson(text));
    return valueAt(reply, "success").boolean ? textAt(reply, "body.result") : textAt(reply, "message");
}

JsonValue valueAt(const JsonValue& value, const std::string& path) {
    const JsonValue* at = &value;
    for (size_t start = 0; start <= path.size() && at;) {
        size_t end = path.find('.', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (at->kind == JsonKind::Array) {
            const size_t index = std::strtoul(part.c_str(), nullptr, 10);
            at = index < at->items.size() ? &at->items[index] : nullptr;
        } else {
            at = jsonMember(*at, part);
        }
        start = end + 1;
    }
    return at ? *at : JsonValue{};
}

std::string textAt(const JsonValue& value, const std::string& path) { return valueAt(value, path).text; }

double numberAt(const JsonValue& value, const std::string& path) { return valueAt(value, path).number; }
