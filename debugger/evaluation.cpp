#include "debugger/evaluation.h"

#include <set>

#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"
#include "interpreter/statements.h"
#include "interpreter/variables.h"

namespace {

// The locals of the call at `depth`: from its frame's base to the next call's.
struct FrameRange {
    int32_t base;
    int32_t top;
};

FrameRange rangeOf(int depth) {
    const CallStack& calls = interp.calls;
    if (depth < 0 || depth >= calls.callDepth) return {0, 0};
    const int32_t top = depth + 1 < calls.callDepth ? calls.frames[depth + 1] : calls.localTop;
    return {calls.frames[depth], top};
}

// What an evaluation may change of the interpreter and must give back.
struct StoppedRun {
    LexerState lexer = interp.lexer;
    CallStack calls = interp.calls;
    int nestingDepth = interp.nestingDepth;
    uint64_t statementsToLook = interp.statementsToLook;
    uint64_t statementsLeft = interp.statementsLeft;
    ErrorReport lastError = interp.lastError;
};

// Gives everything back but the locals of the frame evaluated in, which an
// assignment may have changed.
void restore(StoppedRun& run, FrameRange frame) {
    std::vector<VarRecord> frameLocals(interp.calls.locals + frame.base, interp.calls.locals + frame.top);
    interp.calls = std::move(run.calls);
    std::copy(frameLocals.begin(), frameLocals.end(), interp.calls.locals + frame.base);
    interp.lexer = run.lexer;
    interp.nestingDepth = run.nestingDepth;
    interp.statementsToLook = run.statementsToLook;
    interp.statementsLeft = run.statementsLeft;
    interp.lastError = std::move(run.lastError);
}

int32_t evaluateWhole() {
    LexerState& lexer = interp.lexer;
    readToken();
    if (lexer.keywordCode == EndOfText || tokenIs(';')) reportError(ErrorNoExpression);
    int32_t value = 0;
    const ExpressionEnd end = evaluateToEnd(value);
    readTokenAfterEnd(end);
    if (tokenIs(';')) readToken();
    if (lexer.keywordCode != EndOfText) reportError(ErrorSyntax);
    return value;
}

}  // namespace

Evaluation evaluateInFrame(std::string_view expression, int depth) {
    Evaluation result;
    std::string text(expression);
    text.append(textPadding, '\0');
    StoppedRun run;
    const FrameRange frame = rangeOf(depth);
    CallStack& calls = interp.calls;
    // The evaluation's own calls go above the frame evaluated in, over the
    // deeper calls' locals and frames, which are given back afterwards.
    const bool inCall = depth >= 0 && depth < calls.callDepth;
    calls.callDepth = inCall ? depth + 1 : 0;
    calls.frameBase = inCall ? frame.base : maxLocalVariables;
    calls.localTop = inCall ? frame.top : calls.localTop;
    calls.returning = false;
    interp.nestingDepth = 0;
    interp.statementsLeft = evaluationStatements;
    interp.statementsToLook = 0;
    interp.lexer.programPos = text.c_str();
    try {
        result.value = evaluateWhole();
        result.ok = true;
    } catch (const ScriptError& error) {
        result.error = interp.statementsLeft == 0 ? "the evaluation ran more than " +
                                                        std::to_string(evaluationStatements) + " statements"
                                                  : std::string(errorMessages[error.code]);
    } catch (const ScriptStopped&) {
        result.error = "the game is quitting or restarting";
    }
    restore(run, inCall ? frame : FrameRange{0, 0});
    return result;
}

std::vector<const VarRecord*> localsOfFrame(int depth) {
    std::vector<const VarRecord*> locals;
    const FrameRange frame = rangeOf(depth);
    for (int32_t i = frame.base; i < frame.top; ++i)
        if (interp.calls.locals[i].name[0]) locals.push_back(&interp.calls.locals[i]);
    return locals;
}

std::vector<const VarRecord*> reachableGlobals() {
    std::vector<const VarRecord*> globals;
    std::set<std::string_view> seen;
    for (const VarRecord& global : interp.script.globals)
        if (seen.insert(global.name).second) globals.push_back(&global);
    return globals;
}

VarRecord* frameVariable(int depth, const std::string& name, bool globalsOnly) {
    if (!globalsOnly) {
        const FrameRange frame = rangeOf(depth);
        for (int32_t i = frame.top - 1; i >= frame.base; --i)
            if (sameName(interp.calls.locals[i].name, name.c_str())) return &interp.calls.locals[i];
        return nullptr;
    }
    for (VarRecord& global : interp.script.globals)
        if (sameName(global.name, name.c_str())) return &global;
    return nullptr;
}
