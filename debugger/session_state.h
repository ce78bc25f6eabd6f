// debugger/session_state.h: the state of the debug session, which the
// session's lifecycle (debug_session.cpp) and its request handlers
// (debug_requests.cpp) share; nothing outside the debugger reads it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "debugger/dap_channel.h"
#include "debugger/debug_session.h"
#include "debugger/json.h"
#include "debugger/script_lines.h"

struct Breakpoint {
    int id = 0;
    int requestedLine = 0;  // where the user put it; kept across reloads
    int line = 0;           // where it stands in the loaded text; 0: unverified
    std::string condition;
    std::string hitCondition;
    std::string logMessage;
    uint64_t hits = 0;
};

enum class StepKind { None, In, Over, Out, Pause };

struct SessionState {
    DapChannel* channel = nullptr;
    DebugHost host{};
    int64_t nextSeq = 1;
    bool initialized = false;
    // What the client counts lines and columns from (initialize's
    // linesStartAt1 and columnsStartAt1); the session counts from 1.
    int firstLine = 1;
    int firstColumn = 1;
    bool launched = false;
    bool configured = false;
    bool stopOnEntry = false;
    bool noDebug = false;  // the launch asked to play without debugging: nothing stops it
    bool ending = false;  // the client asked for the end, or left
    std::string defaultFolder;
    std::string gameFolder;  // absolute, once launched
    std::string scriptPath;  // the level script's, absolute, as frames and breakpoints name it
    bool scriptKnown = false;  // lines holds the text the breakpoints stand in
    StatementLines lines;

    std::vector<Breakpoint> breakpoints;
    int nextBreakpointId = 1;
    std::vector<uint8_t> breakAt;  // per offset of the text: a breakpoint's statement begins there
    bool stopOnErrors = false;

    StepKind step = StepKind::None;
    std::string pauseReason;  // "pause" or "entry" for StepKind::Pause
    int stepDepth = 0;
    size_t stepFrom = noStatement;

    bool running = false;    // script code runs (not a load)
    bool stopped = false;
    bool evaluating = false;  // the session runs script code itself: no stops
    bool betweenRuns = false;  // stopped by a pause while no script code ran
    size_t stopOffset = 0;    // where the stopped script stands
    std::string output;       // printed by the script, not yet sent
};

extern SessionState session;

void sendResponse(const JsonValue& request, bool success, JsonValue body, const std::string& message = "");
void sendEvent(const std::string& event, JsonValue body);
void sendOutput(const std::string& category, const std::string& text);
// Sends what the script printed so far.
void flushScriptOutput();
// Looks at every statement while a breakpoint, a step or a pause needs it.
void updateStatementLooks();
// Places the breakpoints in the text of `lines`; `announce` sends a
// breakpoint event for each that moved or changed.
void placeBreakpoints(bool announce);
JsonValue breakpointJson(const Breakpoint& breakpoint);

// A request's handler: fills the body of a success, or gives the error's message.
using RequestHandler = std::string (*)(const JsonValue& arguments, JsonValue& body);
RequestHandler findRequestHandler(const std::string& command);
