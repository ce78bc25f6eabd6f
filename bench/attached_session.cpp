#include "bench/attached_session.h"

#include "debugger/dap_channel.h"
#include "debugger/debug_session.h"
#include "debugger/json.h"
#include "platform/platform.h"

const char neverCalledFunction[] = "int never() {\n    n = 0;\n}\n";

namespace {

DapChannel channel;

bool noWindow() { return false; }
void noClock(bool) {}
std::string noOccasion() { return "main()"; }

void queueRequest(int seq, const std::string& command, const std::string& arguments) {
    channel.messages.push_back("{\"seq\":" + std::to_string(seq) + ",\"type\":\"request\",\"command\":\"" + command +
                               "\",\"arguments\":" + arguments + "}");
}

}  // namespace

void attachBenchSession(bool breakpoint) {
    openDebugSession(channel, DebugHost{noWindow, noClock, noOccasion}, ".");
    JsonValue source = jsonObject();
    setMember(source, "path", jsonString(resolvedPath(".") + "/levels/level1/script.txt"));
    // The session takes them at the script's first statement.
    queueRequest(1, "initialize", "{}");
    queueRequest(2, "launch", "{}");
    queueRequest(3, "setBreakpoints", "{\"source\":" + writeJson(source) + ",\"breakpoints\":" +
                                          (breakpoint ? "[{\"line\":2}]" : "[]") + "}");
    queueRequest(4, "configurationDone", "{}");
    channel.waiting.store(true);
    attachSession();
    levelLoaded();
}
