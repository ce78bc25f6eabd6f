// interpreter/debug_hook.h: what a debugger attached to the interpreter is
// told, and how often. The interpreter knows nothing of the debugger itself:
// it calls the two functions below where a statement begins and where a script
// error is about to leave the running script, and a debugger stops the run by
// not returning from them until it goes on.
//
// Unattached, the interpreter pays nothing per statement for this: the calls
// come from the look for a stop request (statements.h), which comes every
// statementsPerLook statements, or at every statement while a debugger asks so.
#pragma once
#include <cstdint>

struct DebugHook {
    // At a look, with where the next statement's first token begins (past blanks,
    // a line end and comments). A "{", a "}", an "else" or the line end of a
    // blank line may begin there too: the runner reads each as a statement.
    // It may leave through ScriptStopped, as the look itself does.
    void (*atStatement)(const char* statementStart);
    // A script error reported while script code runs or loads, its report in
    // interp.lastError; the error leaves through ScriptError once it returns.
    void (*atError)();
};

// What the interpreter reads of the debugger: null and every statementsPerLook
// statements while none is attached.
struct DebugAttachment {
    const DebugHook* hook = nullptr;
    bool lookAtEveryStatement = false;
    uint64_t looksBeforeCheckpoint = 0;  // looks at every statement until the next calls the checkpoint
};
extern DebugAttachment debugAttachment;

// Attaches the hook, which must live while attached; null detaches.
void attachDebugHook(const DebugHook* hook);
// Whether the look comes at every statement (for breakpoints, steps and a
// pause) or every statementsPerLook statements; a look that is due comes first.
void lookAtEveryStatement(bool every);
