// debugger/debug_requests.cpp: the handlers of the requests the session
// serves, each reading its arguments, acting on the session or the stopped
// run, and filling its reply's body.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/level.h"
#include "debugger/evaluation.h"
#include "debugger/session_state.h"
#include "interpreter/arrays.h"
#include "interpreter/statements.h"
#include "platform/platform.h"

namespace {

constexpr int threadId = 1;
constexpr int globalsReference = 1;
// Locals of the call at depth d have reference firstLocalsReference + d, and
// its stack frame the id firstFrameId + d; the occasion's frame is below them.
constexpr int firstLocalsReference = 2;
// The elements of the array numbered n (ArrayStore::arrays) have reference
// firstArrayReference + n; a reply lists at most maxListedElements of them.
constexpr int firstArrayReference = firstLocalsReference + maxCallDepth;
constexpr size_t maxListedElements = 10000;
constexpr int firstFrameId = 1;
constexpr int occasionFrameId = firstFrameId + maxCallDepth;

const char notStopped[] = "The script is not stopped.";

// An optional member of a given kind: its absence is fine, another kind an error.
bool optionalMember(const JsonValue& arguments, const char* name, JsonKind kind, const JsonValue*& member,
                    std::string& error) {
    member = jsonMember(arguments, name);
    if (!member || member->kind == JsonKind::Null) {
        member = nullptr;
        return true;
    }
    if (member->kind == kind) return true;
    error = std::string("The argument ") + name + " has the wrong type.";
    return false;
}

bool requiredMember(const JsonValue& arguments, const char* name, JsonKind kind, const JsonValue*& member,
                    std::string& error) {
    if (!optionalMember(arguments, name, kind, member, error)) return false;
    if (member) return true;
    error = std::string("The argument ") + name + " is missing.";
    return false;
}

// A whole number in the range of an int, for ids and lines.
bool wholeNumber(const JsonValue& value, int& out) {
    if (value.kind != JsonKind::Number || !(value.number >= INT_MIN && value.number <= INT_MAX) ||
        value.number != static_cast<double>(static_cast<int>(value.number)))
        return false;
    out = static_cast<int>(value.number);
    return true;
}

bool optionalWhole(const JsonValue& arguments, const char* name, int& out, std::string& error) {
    const JsonValue* member = nullptr;
    if (!optionalMember(arguments, name, JsonKind::Number, member, error)) return false;
    if (member && !wholeNumber(*member, out)) {
        error = std::string("The argument ") + name + " is no whole number.";
        return false;
    }
    return true;
}

bool optionalText(const JsonValue& arguments, const char* name, std::string& out, std::string& error) {
    const JsonValue* member = nullptr;
    if (!optionalMember(arguments, name, JsonKind::String, member, error)) return false;
    if (member) out = member->text;
    return true;
}

std::string readWholeText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The same file, however the two paths name it.
bool sameFile(const std::string& a, const std::string& b) {
    const std::string resolvedA = resolvedPath(a);
    const std::string resolvedB = resolvedPath(b);
    return !resolvedA.empty() && !resolvedB.empty() ? resolvedA == resolvedB : a == b;
}

// A line of the session's, from 1, as the client counts it.
int clientLine(int line) { return line - 1 + session.firstLine; }

JsonValue sourceJson() {
    JsonValue source = jsonObject();
    setMember(source, "name", jsonString("script.txt"));
    setMember(source, "path", jsonString(session.scriptPath));
    return source;
}

// The calls that a stop shows: none for a pause between runs, whatever a run
// abandoned may have left on the stack.
int callsShown() { return session.betweenRuns ? 0 : interp.calls.callDepth; }

// The call depth that a frame id names, or -1 (globals only) for the occasion's
// frame or none.
bool depthOfFrame(const JsonValue& arguments, int& depth, std::string& error) {
    int frameId = -1;
    if (!optionalWhole(arguments, "frameId", frameId, error)) return false;
    depth = frameId >= firstFrameId && frameId < firstFrameId + callsShown() ? frameId - firstFrameId : -1;
    if (frameId < 0 && session.stopped) depth = callsShown() - 1;
    return true;
}

// The function whose text holds the offset: the last one to start before it.
std::string functionAt(size_t offset) {
    std::string name = "?";
    const char* start = interp.lexer.programStart;
    for (const FuncRecord& function : interp.script.functions)
        if (static_cast<size_t>(function.start - start) <= offset) name = function.name;
    return name;
}

JsonValue frameJson(int id, const std::string& name, size_t offset) {
    JsonValue frame = jsonObject();
    setMember(frame, "id", jsonNumber(id));
    setMember(frame, "name", jsonString(name));
    setMember(frame, "source", sourceJson());
    setMember(frame, "line", jsonNumber(clientLine(lineOfOffset(session.lines, offset))));
    setMember(frame, "column", jsonNumber(columnOfOffset(session.lines, offset) - 1 + session.firstColumn));
    return frame;
}

// An array shows its length; its value is the number of its array, no
// value of the script's.
JsonValue variableJson(const VarRecord& variable) {
    JsonValue item = jsonObject();
    setMember(item, "name", jsonString(variable.name));
    const std::string length = variable.array ? std::to_string(arrayLength(variable)) : "";
    setMember(item, "value", jsonString(variable.array ? "int[" + length + "]" : std::to_string(variable.value)));
    setMember(item, "type", jsonString(variable.array ? "int[]" : "int"));
    setMember(item, "variablesReference", jsonNumber(variable.array ? firstArrayReference + variable.value : 0));
    if (variable.array) setMember(item, "indexedVariables", jsonNumber(arrayLength(variable)));
    return item;
}

std::string onInitialize(const JsonValue& arguments, JsonValue& body) {
    std::string error;
    const JsonValue* linesFrom1 = nullptr;
    const JsonValue* columnsFrom1 = nullptr;
    if (!optionalMember(arguments, "linesStartAt1", JsonKind::Bool, linesFrom1, error) ||
        !optionalMember(arguments, "columnsStartAt1", JsonKind::Bool, columnsFrom1, error))
        return error;
    session.firstLine = linesFrom1 && !linesFrom1->boolean ? 0 : 1;
    session.firstColumn = columnsFrom1 && !columnsFrom1->boolean ? 0 : 1;
    session.initialized = true;
    setMember(body, "supportsConfigurationDoneRequest", jsonBool(true));
    setMember(body, "supportsConditionalBreakpoints", jsonBool(true));
    setMember(body, "supportsHitConditionalBreakpoints", jsonBool(true));
    setMember(body, "supportsLogPoints", jsonBool(true));
    setMember(body, "supportsEvaluateForHovers", jsonBool(true));
    setMember(body, "supportsSetVariable", jsonBool(true));
    setMember(body, "supportsTerminateRequest", jsonBool(true));
    JsonValue filter = jsonObject();
    setMember(filter, "filter", jsonString("errors"));
    setMember(filter, "label", jsonString("Script errors"));
    setMember(filter, "description", jsonString("Stops at a run-time error of the script, before the run ends"));
    setMember(filter, "default", jsonBool(false));
    JsonValue filters = jsonArray();
    filters.items.push_back(std::move(filter));
    setMember(body, "exceptionBreakpointFilters", std::move(filters));
    return "";
}

std::string onLaunch(const JsonValue& arguments, JsonValue&) {
    if (session.launched) return "The game is launched already.";
    std::string error;
    const JsonValue* stopOnEntry = nullptr;
    const JsonValue* noDebug = nullptr;
    std::string folder = session.defaultFolder;
    if (!optionalText(arguments, "folder", folder, error) ||
        !optionalMember(arguments, "stopOnEntry", JsonKind::Bool, stopOnEntry, error) ||
        !optionalMember(arguments, "noDebug", JsonKind::Bool, noDebug, error))
        return error;
    session.noDebug = noDebug && noDebug->boolean;
    session.gameFolder = resolvedPath(folder.empty() ? "." : folder);
    if (session.gameFolder.empty() || !isFolder(session.gameFolder)) return "There is no game folder " + folder + ".";
    session.scriptPath = session.gameFolder + "/" + currentLevel.folder + "script.txt";
    session.stopOnEntry = stopOnEntry && stopOnEntry->boolean && !session.noDebug;
    session.launched = true;
    return "";
}

std::string onConfigurationDone(const JsonValue&, JsonValue&) {
    session.configured = true;
    return "";
}

std::string onSetBreakpoints(const JsonValue& arguments, JsonValue& body) {
    std::string error;
    const JsonValue* source = nullptr;
    const JsonValue* list = nullptr;
    if (!requiredMember(arguments, "source", JsonKind::Object, source, error) ||
        !optionalMember(arguments, "breakpoints", JsonKind::Array, list, error))
        return error;
    std::string path;
    if (!optionalText(*source, "path", path, error)) return error;
    std::vector<Breakpoint> asked;
    for (const JsonValue& item : list ? list->items : std::vector<JsonValue>{}) {
        Breakpoint breakpoint;
        if (item.kind != JsonKind::Object) return "A breakpoint is an object.";
        const JsonValue* line = nullptr;
        if (!requiredMember(item, "line", JsonKind::Number, line, error)) return error;
        if (!wholeNumber(*line, breakpoint.requestedLine) || breakpoint.requestedLine == INT_MIN)
            return "A breakpoint's line is no whole number.";
        breakpoint.requestedLine += 1 - session.firstLine;
        if (!optionalText(item, "condition", breakpoint.condition, error) ||
            !optionalText(item, "hitCondition", breakpoint.hitCondition, error) ||
            !optionalText(item, "logMessage", breakpoint.logMessage, error))
            return error;
        asked.push_back(std::move(breakpoint));
    }
    const bool levelScript = sameFile(path, session.scriptPath);
    if (!session.scriptKnown && levelScript && !session.scriptPath.empty())
        session.lines = findStatementLines(readWholeText(session.scriptPath));
    JsonValue replies = jsonArray();
    if (levelScript) {
        session.breakpoints.clear();
        for (Breakpoint& breakpoint : asked) {
            breakpoint.id = session.nextBreakpointId++;
            session.breakpoints.push_back(std::move(breakpoint));
        }
        placeBreakpoints(false);
        for (const Breakpoint& breakpoint : session.breakpoints) replies.items.push_back(breakpointJson(breakpoint));
    } else {
        for (const Breakpoint& breakpoint : asked) {
            JsonValue reply = jsonObject();
            setMember(reply, "verified", jsonBool(false));
            setMember(reply, "line", jsonNumber(clientLine(breakpoint.requestedLine)));
            setMember(reply, "message", jsonString("Only the level script (levels/level1/script.txt) runs."));
            replies.items.push_back(std::move(reply));
        }
    }
    setMember(body, "breakpoints", std::move(replies));
    updateStatementLooks();
    return "";
}

std::string onSetExceptionBreakpoints(const JsonValue& arguments, JsonValue& body) {
    std::string error;
    const JsonValue* filters = nullptr;
    if (!requiredMember(arguments, "filters", JsonKind::Array, filters, error)) return error;
    session.stopOnErrors = false;
    JsonValue replies = jsonArray();
    for (const JsonValue& filter : filters->items) {
        if (filter.kind != JsonKind::String) return "A filter is a string.";
        const bool known = filter.text == "errors";
        session.stopOnErrors = (session.stopOnErrors || known) && !session.noDebug;
        JsonValue reply = jsonObject();
        setMember(reply, "verified", jsonBool(known));
        replies.items.push_back(std::move(reply));
    }
    setMember(body, "breakpoints", std::move(replies));
    return "";
}

std::string onThreads(const JsonValue&, JsonValue& body) {
    JsonValue thread = jsonObject();
    setMember(thread, "id", jsonNumber(threadId));
    setMember(thread, "name", jsonString("script"));
    JsonValue threads = jsonArray();
    threads.items.push_back(std::move(thread));
    setMember(body, "threads", std::move(threads));
    return "";
}

std::string onStackTrace(const JsonValue&, JsonValue& body) {
    if (!session.stopped) return notStopped;
    const CallStack& calls = interp.calls;
    const char* start = interp.lexer.programStart;
    JsonValue frames = jsonArray();
    for (int depth = callsShown() - 1; depth >= 0; --depth) {
        const size_t offset = depth == calls.callDepth - 1 ? session.stopOffset
                                                           : static_cast<size_t>(calls.wayBacks[depth + 1] - start);
        frames.items.push_back(frameJson(firstFrameId + depth, functionAt(offset) + "()", offset));
    }
    JsonValue occasion = jsonObject();
    setMember(occasion, "id", jsonNumber(occasionFrameId));
    setMember(occasion, "name", jsonString(session.betweenRuns ? "waiting for an event" : session.host.occasion()));
    setMember(occasion, "line", jsonNumber(0));
    setMember(occasion, "column", jsonNumber(0));
    setMember(occasion, "presentationHint", jsonString("label"));
    frames.items.push_back(std::move(occasion));
    setMember(body, "totalFrames", jsonNumber(static_cast<double>(frames.items.size())));
    setMember(body, "stackFrames", std::move(frames));
    return "";
}

JsonValue scopeJson(const char* name, int reference, const char* hint) {
    JsonValue scope = jsonObject();
    setMember(scope, "name", jsonString(name));
    setMember(scope, "presentationHint", jsonString(hint));
    setMember(scope, "variablesReference", jsonNumber(reference));
    setMember(scope, "expensive", jsonBool(false));
    return scope;
}

std::string onScopes(const JsonValue& arguments, JsonValue& body) {
    if (!session.stopped) return notStopped;
    int frameId = 0;
    std::string error;
    const JsonValue* given = nullptr;
    if (!requiredMember(arguments, "frameId", JsonKind::Number, given, error)) return error;
    if (!wholeNumber(*given, frameId)) return "The frameId is no whole number.";
    JsonValue scopes = jsonArray();
    const int depth = frameId - firstFrameId;
    if (depth >= 0 && depth < callsShown())
        scopes.items.push_back(scopeJson("Locals", firstLocalsReference + depth, "locals"));
    scopes.items.push_back(scopeJson("Globals", globalsReference, "globals"));
    setMember(body, "scopes", std::move(scopes));
    return "";
}

// The depth a variables reference names: -1 for the globals; false for none.
bool depthOfReference(int reference, int& depth) {
    depth = reference == globalsReference ? -1 : reference - firstLocalsReference;
    return reference == globalsReference || (depth >= 0 && depth < callsShown());
}

// The elements of the array a reference names, or null for none.
std::vector<int32_t>* elementsOfReference(int reference) {
    if (reference < firstArrayReference) return nullptr;
    const size_t number = static_cast<size_t>(reference - firstArrayReference);
    return number < interp.arrays.arrays.size() ? &interp.arrays.arrays[number].elements : nullptr;
}

// The elements from `start`, `count` of them (all for none or 0, up to
// maxListedElements), named by their index.
std::string listElements(const JsonValue& arguments, const std::vector<int32_t>& elements, JsonValue& body) {
    int start = 0, count = 0;
    std::string error;
    if (!optionalWhole(arguments, "start", start, error) || !optionalWhole(arguments, "count", count, error))
        return error;
    const size_t first = static_cast<size_t>(std::max(start, 0));
    const size_t asked = count > 0 ? static_cast<size_t>(count) : elements.size();
    JsonValue variables = jsonArray();
    for (size_t i = first; i < elements.size() && i - first < std::min(asked, maxListedElements); ++i) {
        JsonValue item = jsonObject();
        setMember(item, "name", jsonString("[" + std::to_string(i) + "]"));
        setMember(item, "value", jsonString(std::to_string(elements[i])));
        setMember(item, "type", jsonString("int"));
        setMember(item, "variablesReference", jsonNumber(0));
        variables.items.push_back(std::move(item));
    }
    setMember(body, "variables", std::move(variables));
    return "";
}

std::string onVariables(const JsonValue& arguments, JsonValue& body) {
    if (!session.stopped) return notStopped;
    int reference = 0, depth = 0;
    std::string error;
    const JsonValue* given = nullptr;
    if (!requiredMember(arguments, "variablesReference", JsonKind::Number, given, error)) return error;
    if (!wholeNumber(*given, reference)) return "No such variables.";
    if (const std::vector<int32_t>* elements = elementsOfReference(reference))
        return listElements(arguments, *elements, body);
    if (!depthOfReference(reference, depth)) return "No such variables.";
    JsonValue variables = jsonArray();
    for (const VarRecord* variable : depth < 0 ? reachableGlobals() : localsOfFrame(depth))
        variables.items.push_back(variableJson(*variable));
    setMember(body, "variables", std::move(variables));
    return "";
}

Evaluation evaluateForClient(const std::string& expression, int depth) {
    session.evaluating = true;
    const Evaluation result = evaluateInFrame(expression, depth);
    session.evaluating = false;
    return result;
}

std::string onEvaluate(const JsonValue& arguments, JsonValue& body) {
    std::string error;
    const JsonValue* expression = nullptr;
    int depth = -1;
    if (!requiredMember(arguments, "expression", JsonKind::String, expression, error) ||
        !depthOfFrame(arguments, depth, error))
        return error;
    // Between runs nothing is on the stack; while script code runs, only a
    // stopped one may be looked into.
    if (session.running && !session.stopped) return notStopped;
    const Evaluation result = evaluateForClient(expression->text, depth);
    if (!result.ok) return result.error;
    setMember(body, "result", jsonString(std::to_string(result.value)));
    setMember(body, "type", jsonString("int"));
    setMember(body, "variablesReference", jsonNumber(0));
    return "";
}

std::string onSetVariable(const JsonValue& arguments, JsonValue& body) {
    if (!session.stopped) return notStopped;
    std::string error;
    const JsonValue* given = nullptr;
    const JsonValue* name = nullptr;
    const JsonValue* value = nullptr;
    int reference = 0, depth = 0;
    if (!requiredMember(arguments, "variablesReference", JsonKind::Number, given, error) ||
        !requiredMember(arguments, "name", JsonKind::String, name, error) ||
        !requiredMember(arguments, "value", JsonKind::String, value, error))
        return error;
    if (!wholeNumber(*given, reference)) return "No such variables.";
    if (std::vector<int32_t>* elements = elementsOfReference(reference)) {
        // An element, named "[i]".
        char* end = nullptr;
        const unsigned long index = std::strtoul(name->text.c_str() + (name->text[0] == '[' ? 1 : 0), &end, 10);
        if (name->text.empty() || index >= elements->size() || (*end != ']' && *end != '\0'))
            return "No element " + name->text + " there.";
        const Evaluation result = evaluateForClient(value->text, callsShown() - 1);
        if (!result.ok) return result.error;
        // Looked up again: the evaluation may have made arrays, and moved them.
        elements = elementsOfReference(reference);
        if (!elements || index >= elements->size()) return "No element " + name->text + " there.";
        (*elements)[index] = result.value;
        setMember(body, "value", jsonString(std::to_string(result.value)));
        return "";
    }
    if (!depthOfReference(reference, depth)) return "No such variables.";
    VarRecord* variable = frameVariable(depth, name->text, depth < 0);
    if (!variable) return "No variable " + name->text + " there.";
    // Its value is the number of its array, which must stay that.
    if (variable->array) return name->text + " is an array: set an element in the debug console, " + name->text + "[i] = ...";
    const Evaluation result = evaluateForClient(value->text, depth < 0 ? callsShown() - 1 : depth);
    if (!result.ok) return result.error;
    variable->value = result.value;
    setMember(body, "value", jsonString(std::to_string(result.value)));
    setMember(body, "type", jsonString("int"));
    setMember(body, "variablesReference", jsonNumber(0));
    return "";
}

// A step from where the script is stopped; the reply goes before it runs on.
std::string resume(StepKind step) {
    if (!session.stopped) return notStopped;
    // From a pause between runs, any step stops at the next statement that runs.
    session.step = session.betweenRuns && step != StepKind::None ? StepKind::In : step;
    session.stepDepth = callsShown();
    session.stepFrom = session.betweenRuns ? noStatement : session.stopOffset;
    session.stopped = false;
    return "";
}

std::string onContinue(const JsonValue&, JsonValue& body) {
    setMember(body, "allThreadsContinued", jsonBool(true));
    return resume(StepKind::None);
}

std::string onNext(const JsonValue&, JsonValue&) { return resume(StepKind::Over); }
std::string onStepIn(const JsonValue&, JsonValue&) { return resume(StepKind::In); }
std::string onStepOut(const JsonValue&, JsonValue&) { return resume(StepKind::Out); }

std::string onPause(const JsonValue&, JsonValue&) {
    if (session.stopped) return "";
    session.step = StepKind::Pause;
    session.pauseReason = "pause";
    updateStatementLooks();
    return "";
}

std::string onEnd(const JsonValue&, JsonValue&) {
    session.ending = true;
    session.stopped = false;
    requestStop();
    return "";
}

struct NamedHandler {
    const char* command;
    RequestHandler handler;
};

const NamedHandler handlers[] = {
    {"initialize", onInitialize},
    {"launch", onLaunch},
    {"configurationDone", onConfigurationDone},
    {"setBreakpoints", onSetBreakpoints},
    {"setExceptionBreakpoints", onSetExceptionBreakpoints},
    {"threads", onThreads},
    {"stackTrace", onStackTrace},
    {"scopes", onScopes},
    {"variables", onVariables},
    {"evaluate", onEvaluate},
    {"setVariable", onSetVariable},
    {"continue", onContinue},
    {"next", onNext},
    {"stepIn", onStepIn},
    {"stepOut", onStepOut},
    {"pause", onPause},
    {"disconnect", onEnd},
    {"terminate", onEnd},
};

}  // namespace

RequestHandler findRequestHandler(const std::string& command) {
    for (const NamedHandler& entry : handlers)
        if (command == entry.command) return entry.handler;
    return nullptr;
}

JsonValue breakpointJson(const Breakpoint& breakpoint) {
    JsonValue reply = jsonObject();
    setMember(reply, "id", jsonNumber(breakpoint.id));
    setMember(reply, "verified", jsonBool(breakpoint.line > 0));
    setMember(reply, "line", jsonNumber(clientLine(breakpoint.line > 0 ? breakpoint.line : breakpoint.requestedLine)));
    setMember(reply, "source", sourceJson());
    if (breakpoint.line == 0)
        setMember(reply, "message", jsonString(session.noDebug ? "The game plays without debugging."
                                               : session.scriptKnown || !session.lines.text.empty()
                                                   ? "No statement on this line or after it."
                                                   : "The level script cannot be read yet."));
    else if (breakpoint.line != breakpoint.requestedLine)
        setMember(reply, "message", jsonString("Moved to line " + std::to_string(clientLine(breakpoint.line)) +
                                                   ", the next line with a statement."));
    return reply;
}

void placeBreakpoints(bool announce) {
    session.breakAt.assign(session.lines.text.size() + 1, 0);
    for (Breakpoint& breakpoint : session.breakpoints) {
        const int before = breakpoint.line;
        breakpoint.line = session.noDebug ? 0 : breakpointLine(session.lines, breakpoint.requestedLine);
        if (breakpoint.line > 0) session.breakAt[session.lines.firstStatement[static_cast<size_t>(breakpoint.line)]] = 1;
        if (announce && before != breakpoint.line) {
            JsonValue body = jsonObject();
            setMember(body, "reason", jsonString("changed"));
            setMember(body, "breakpoint", breakpointJson(breakpoint));
            sendEvent("breakpoint", std::move(body));
        }
    }
}
