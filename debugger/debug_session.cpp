#include "debugger/debug_session.h"

#include <cstdio>

#include "debugger/evaluation.h"
#include "debugger/session_state.h"
#include "interpreter/console.h"
#include "interpreter/debug_hook.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/statements.h"

SessionState session;

namespace {

// How long a stopped session waits for a request before it keeps the window alive.
constexpr int stoppedWaitSlice = 15;  // ms
// Output is sent once this much has gathered, and at every look and pass.
constexpr size_t outputChunk = 8192;
// How long the session waits after the end for the client's last requests.
constexpr int finalRequestWait = 2000;  // ms

void handleMessage(const std::string& text);

// The input has ended or broken: the game ends with the session.
void endForInput() {
    if (session.ending) return;
    session.ending = true;
    if (!session.channel->endReason.empty())
        std::fprintf(stderr, "vok-dev debug: the session ends: %s\n", session.channel->endReason.c_str());
    requestStop();
}

// Every request that has come, without waiting.
void serveWaiting() {
    std::string message;
    while (nextMessage(*session.channel, message, 0)) handleMessage(message);
    if (session.channel->ended) endForInput();
}

// Whether a statement begins with a word other than "else" at p: a brace, the
// line end of a blank line or the end of the text begins none to stop at.
bool beginsStatement(const char* p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return false;
    const bool elseFirst = (p[0] | 0x20) == 'e' && (p[1] | 0x20) == 'l' && (p[2] | 0x20) == 's' && (p[3] | 0x20) == 'e';
    // A word runs up to a delimiter, as the lexer cuts it ("else{" is a name).
    return !elseFirst || !isDelimiterChar(static_cast<unsigned char>(p[4]));
}

// The stopped script waits here, its window alive, until the client lets it go on.
void stopAt(size_t offset, const std::string& reason, const std::string& text, int breakpointId) {
    session.stopped = true;
    session.stopOffset = offset;
    session.step = StepKind::None;
    flushScriptOutput();
    JsonValue body = jsonObject();
    setMember(body, "reason", jsonString(reason));
    setMember(body, "threadId", jsonNumber(1));
    setMember(body, "allThreadsStopped", jsonBool(true));
    if (!text.empty()) {
        setMember(body, "text", jsonString(text));
        setMember(body, "description", jsonString(text));
    }
    if (breakpointId > 0) {
        JsonValue ids = jsonArray();
        ids.items.push_back(jsonNumber(breakpointId));
        setMember(body, "hitBreakpointIds", std::move(ids));
    }
    sendEvent("stopped", std::move(body));
    session.host.clockStopped(true);
    // A quit asked from outside (Ctrl-C, SIGTERM) ends the stop as the window's close does.
    while (session.stopped && !stopRequested()) {
        std::string message;
        if (nextMessage(*session.channel, message, stoppedWaitSlice)) {
            handleMessage(message);
            continue;
        }
        if (session.channel->ended) {
            endForInput();
            break;
        }
        if (!session.host.whileStopped()) {
            requestStop();
            break;
        }
    }
    session.stopped = false;
    session.host.clockStopped(false);
    updateStatementLooks();
}

// The text of a log point with each {expression} evaluated.
std::string logText(const std::string& message, int depth) {
    std::string text;
    for (size_t at = 0; at < message.size();) {
        const size_t open = message.find('{', at);
        const size_t close = open == std::string::npos ? std::string::npos : message.find('}', open);
        if (close == std::string::npos) {
            text += message.substr(at);
            break;
        }
        text += message.substr(at, open - at);
        session.evaluating = true;
        const Evaluation value = evaluateInFrame(message.substr(open + 1, close - open - 1), depth);
        session.evaluating = false;
        text += value.ok ? std::to_string(value.value) : "<" + value.error + ">";
        at = close + 1;
    }
    return text + "\n";
}

// Whether the hit count, counted already, lets the breakpoint stop: "N" or
// ">= N" from the Nth hit on, "== N", "> N", "< N", "<= N", and "% N" every Nth.
bool hitConditionMet(const std::string& condition, uint64_t hits) {
    if (condition.empty()) return true;
    size_t at = condition.find_first_not_of(" \t");
    if (at == std::string::npos) return true;
    std::string op;
    while (at < condition.size() && std::string("<>=%!").find(condition[at]) != std::string::npos) op += condition[at++];
    const uint64_t n = std::strtoull(condition.c_str() + at, nullptr, 10);
    if (op.empty() || op == ">=") return hits >= n;
    if (op == "==" || op == "=") return hits == n;
    if (op == ">") return hits > n;
    if (op == "<") return hits < n;
    if (op == "<=") return hits <= n;
    if (op == "%") return n > 0 && hits % n == 0;
    return true;
}

// A breakpoint reached: its condition, its count and its log message decide.
void reachBreakpoint(size_t offset) {
    for (Breakpoint& breakpoint : session.breakpoints) {
        if (breakpoint.line == 0 || session.lines.firstStatement[static_cast<size_t>(breakpoint.line)] != offset)
            continue;
        const int depth = interp.calls.callDepth - 1;
        std::string note;
        if (!breakpoint.condition.empty()) {
            session.evaluating = true;
            const Evaluation condition = evaluateInFrame(breakpoint.condition, depth);
            session.evaluating = false;
            if (condition.ok && condition.value == 0) continue;
            if (!condition.ok) note = "The condition " + breakpoint.condition + " fails: " + condition.error;
        }
        ++breakpoint.hits;
        if (!hitConditionMet(breakpoint.hitCondition, breakpoint.hits)) continue;
        if (!breakpoint.logMessage.empty() && note.empty()) {
            flushScriptOutput();
            sendOutput("console", logText(breakpoint.logMessage, depth));
            continue;
        }
        return stopAt(offset, "breakpoint", note, breakpoint.id);
    }
}

bool stepEnds(size_t offset) {
    const int depth = interp.calls.callDepth;
    switch (session.step) {
        case StepKind::In: return offset != session.stepFrom || depth != session.stepDepth;
        case StepKind::Over: return depth < session.stepDepth || (depth == session.stepDepth && offset != session.stepFrom);
        case StepKind::Out: return depth < session.stepDepth;
        case StepKind::Pause: return true;
        case StepKind::None: return false;
    }
    return false;
}

void atStatement(const char* start) {
    if (session.evaluating) return;
    session.running = true;
    if (session.channel->waiting.load(std::memory_order_relaxed)) serveWaiting();
    if (!session.output.empty()) flushScriptOutput();
    if (!interp.lexer.programStart || start < interp.lexer.programStart) return;
    const size_t offset = static_cast<size_t>(start - interp.lexer.programStart);
    if (offset < session.breakAt.size() && session.breakAt[offset]) reachBreakpoint(offset);
    if (session.step != StepKind::None && !session.stopped && beginsStatement(start) && stepEnds(offset)) {
        const bool paused = session.step == StepKind::Pause;
        stopAt(offset, paused ? session.pauseReason : "step", "", 0);
    }
    // A stop that ended with the session runs nothing more of the statement.
    if (stopRequested()) throw ScriptStopped{};
}

void atError() {
    if (session.evaluating || !session.running || !session.stopOnErrors || stopRequested()) return;
    const char* start = interp.lexer.programStart;
    const char* at = interp.lexer.programPos;
    if (!start || at < start || at > interp.lexer.programEnd) return;
    stopAt(static_cast<size_t>(at - start), "exception", errorMessages[interp.lastError.code], 0);
}

const DebugHook sessionHook{atStatement, atError};

void gatherOutput(std::string_view text) {
    session.output.append(text.data(), text.size());
    if (session.output.size() >= outputChunk) flushScriptOutput();
}

// The request's reply: its handler's, or an error for a request that cannot be
// served (unknown, before initialize, malformed).
void handleMessage(const std::string& text) {
    JsonValue message;
    std::string error;
    // The error response says it: a client that sends many such messages
    // fills no log.
    if (!parseJson(text, message, error))
        return sendResponse(JsonValue{}, false, JsonValue{}, "The message is no JSON: " + error);
    const JsonValue* type = jsonMember(message, "type");
    if (!type || type->kind != JsonKind::String || type->text != "request") return;
    const JsonValue* command = jsonMember(message, "command");
    if (!command || command->kind != JsonKind::String || !hasMemberOf(message, "seq", JsonKind::Number))
        return sendResponse(message, false, JsonValue{}, "A request needs a seq number and a command name.");
    if (!session.initialized && command->text != "initialize")
        return sendResponse(message, false, JsonValue{}, "The first request must be initialize.");
    const RequestHandler handler = findRequestHandler(command->text);
    if (!handler) return sendResponse(message, false, JsonValue{}, "Unknown request: " + command->text + ".");
    const JsonValue* arguments = jsonMember(message, "arguments");
    const JsonValue none = jsonObject();
    if (arguments && arguments->kind != JsonKind::Object)
        return sendResponse(message, false, JsonValue{}, "The arguments of a request are an object.");
    JsonValue body = jsonObject();
    const std::string failure = handler(arguments ? *arguments : none, body);
    sendResponse(message, failure.empty(), std::move(body), failure);
    if (command->text == "launch" && failure.empty()) sendEvent("initialized", JsonValue{});
}

}  // namespace

void sendResponse(const JsonValue& request, bool success, JsonValue body, const std::string& message) {
    JsonValue response = jsonObject();
    setMember(response, "seq", jsonNumber(static_cast<double>(session.nextSeq++)));
    setMember(response, "type", jsonString("response"));
    const JsonValue* seq = jsonMember(request, "seq");
    setMember(response, "request_seq", seq && seq->kind == JsonKind::Number ? *seq : jsonNumber(0));
    setMember(response, "success", jsonBool(success));
    const JsonValue* command = jsonMember(request, "command");
    setMember(response, "command", command && command->kind == JsonKind::String ? *command : jsonString(""));
    if (!success) setMember(response, "message", jsonString(message));
    if (body.kind == JsonKind::Object) setMember(response, "body", std::move(body));
    sendBody(*session.channel, writeJson(response));
}

void sendEvent(const std::string& event, JsonValue body) {
    JsonValue message = jsonObject();
    setMember(message, "seq", jsonNumber(static_cast<double>(session.nextSeq++)));
    setMember(message, "type", jsonString("event"));
    setMember(message, "event", jsonString(event));
    if (body.kind == JsonKind::Object) setMember(message, "body", std::move(body));
    sendBody(*session.channel, writeJson(message));
}

void sendOutput(const std::string& category, const std::string& text) {
    JsonValue body = jsonObject();
    setMember(body, "category", jsonString(category));
    setMember(body, "output", jsonString(text));
    sendEvent("output", std::move(body));
}

void flushScriptOutput() {
    if (session.output.empty()) return;
    const std::string text = std::move(session.output);
    session.output.clear();
    sendOutput("stdout", text);
}

void updateStatementLooks() {
    bool any = session.step != StepKind::None;
    for (const Breakpoint& breakpoint : session.breakpoints) any = any || breakpoint.line > 0;
    lookAtEveryStatement(any);
}

void openDebugSession(DapChannel& channel, const DebugHost& host, const std::string& defaultFolder) {
    session = SessionState{};
    session.channel = &channel;
    session.host = host;
    session.defaultFolder = defaultFolder;
}

LaunchSettings awaitLaunch() {
    while (!(session.launched && session.configured) && !session.ending) {
        std::string message;
        if (nextMessage(*session.channel, message, 100))
            handleMessage(message);
        else if (session.channel->ended)
            endForInput();
    }
    LaunchSettings settings;
    settings.launched = session.launched && !session.ending;
    settings.folder = session.gameFolder;
    return settings;
}

void attachSession() {
    setConsoleSink(gatherOutput);
    attachDebugHook(&sessionHook);
    if (session.stopOnEntry) {
        session.step = StepKind::Pause;
        session.pauseReason = "entry";
    }
    updateStatementLooks();
}

void levelLoading() { session.running = false; }

void levelLoaded() {
    session.lines = findStatementLines(interp.script.text);
    session.scriptKnown = true;
    placeBreakpoints(true);
    updateStatementLooks();
}

// A stop with no call on the stack.
static void stopBetweenRuns(const std::string& reason, const std::string& text) {
    session.betweenRuns = true;
    stopAt(0, reason, text, 0);
    session.betweenRuns = false;
}

void serveSession() {
    session.running = false;
    serveWaiting();
    flushScriptOutput();
    // A pause while the game waits for its next event stops here.
    if (session.step == StepKind::Pause && session.pauseReason == "pause") stopBetweenRuns("pause", "");
}

void missingFunctionCalled(const char* name) {
    if (session.evaluating || !session.stopOnErrors || stopRequested()) return;
    stopBetweenRuns("exception", std::string(name) + "() not found!");
}

void finishSession(int status) {
    attachDebugHook(nullptr);
    setConsoleSink(nullptr);
    flushScriptOutput();
    if (status != noGame) {
        JsonValue exited = jsonObject();
        setMember(exited, "exitCode", jsonNumber(status));
        sendEvent("exited", std::move(exited));
    }
    sendEvent("terminated", JsonValue{});
    // The client answers the end with a disconnect, whose reply it waits for.
    for (int waited = 0; waited < finalRequestWait && !session.channel->ended; waited += 100) {
        std::string message;
        if (!nextMessage(*session.channel, message, 100)) continue;
        JsonValue request;
        std::string error;
        handleMessage(message);
        if (parseJson(message, request, error)) {
            const JsonValue* command = jsonMember(request, "command");
            if (command && command->kind == JsonKind::String && command->text == "disconnect") break;
        }
    }
}
