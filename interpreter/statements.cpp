// interpreter/statements.cpp: the statement executor. Like the evaluator it runs
// the text itself: a loop makes its next pass and a call comes back by moving
// programPos, and every pass reads its statements again.
#include "interpreter/statements.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "interpreter/arrays.h"
#include "interpreter/balanced.h"
#include "interpreter/console.h"
#include "interpreter/debug_hook.h"
#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"
#include "interpreter/names.h"
#include "interpreter/nesting.h"
#include "interpreter/process_end.h"
#include "interpreter/state.h"
#include "interpreter/variables.h"

// The parts of the interpreter's state that this file works on.
static LexerState& lexer = interp.lexer;
static CallStack& calls = interp.calls;

// The one value that a signal handler or another thread writes.
static std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
static void (*statementCheckpoint)() = nullptr;

void requestStop() { stopFlag.store(true, std::memory_order_relaxed); }
bool stopRequested() { return stopFlag.load(std::memory_order_relaxed); }
void setStatementCheckpoint(void (*checkpoint)()) { statementCheckpoint = checkpoint; }

void lookForStop() {
    if (statementCheckpoint) statementCheckpoint();
    if (stopRequested()) throw ScriptStopped{};
}

void limitStatements(uint64_t limit) {
    interp.statementsLeft = limit;
    interp.statementsToLook = 0;
}

// Where statementsToLook runs out: every statementsPerLook statements, and
// where the bound ends. So a statement costs one count and one test, stop
// requests and bound alike.
[[gnu::noinline, gnu::cold]] static void lookAtStatements() {
    // A debugger's look at every statement calls the checkpoint, which may
    // take a look at the window, no more often than the looks of a run do.
    if (debugAttachment.lookAtEveryStatement && debugAttachment.looksBeforeCheckpoint > 1) {
        --debugAttachment.looksBeforeCheckpoint;
        if (stopRequested()) throw ScriptStopped{};
    } else {
        debugAttachment.looksBeforeCheckpoint = statementsPerLook;
        lookForStop();
    }
    if (interp.statementsLeft == 0) reportError(ErrorSyntax);
    const uint64_t every = debugAttachment.lookAtEveryStatement ? 1 : statementsPerLook;
    const uint64_t next = std::min(interp.statementsLeft, every);
    if (interp.statementsLeft != unlimitedStatements) interp.statementsLeft -= next;
    interp.statementsToLook = next;
    if (debugAttachment.hook) debugAttachment.hook->atStatement(nextTokenStart());
}

static bool isToken(TokenKind kind, char c) { return lexer.tokenKind == kind && tokenIs(c); }

// Runs one statement; returns at the end of the text.
static void runBlock();
// The same for the body after a condition that evaluateToEnd has read.
static void runBody(ExpressionEnd condition);
// The control statements, each called with its keyword just read.
static void runIf();
static void runWhile();
static void runDo();
static void runFor();
// Reads over one block without running it: its first token is taken as the "{".
static void skipBlock();
// The same for the block after a condition that evaluateToEnd has read.
static void skipBody(ExpressionEnd condition);
// One declaration list at programPos, the type keyword first.
static void declareLocalVariables();

// runBlock, for a body that starts with the token after the condition of an
// if or a while, which ended as `condition` says, when afterExpression is set.
static void runStatements(bool afterExpression, ExpressionEnd condition) {
    NestingGuard level;  // bounds bodies without braces nested in each other
    bool inBlock = false;
    do {
        if (interp.statementsToLook == 0) {
            // A look may end the run, which must then have stopped reading
            // where the condition's put back left it.
            if (afterExpression) condition = putBackEnd(condition);
            lookAtStatements();
        }
        --interp.statementsToLook;
        if (afterExpression) {
            readTokenAfterEnd(condition);
            afterExpression = false;
        } else {
            readToken();
        }
        if (lexer.tokenKind == TokenKind::Name) {
            int32_t value = 0;
            // In a block the next statement begins after the ";", which is read;
            // a body without braces ends before it.
            ExpressionEnd end = evaluateToEnd(value);
            if (end != ExpressionEnd::Current || !inBlock || !tokenIs(';')) {
                putBackEnd(end);
                if (!tokenIs(';')) reportError(ErrorSemicolon);
                if (inBlock) rereadToken();
            }
        } else if (isToken(TokenKind::Brace, '{')) {
            inBlock = true;  // a "{" inside the block opens no level of its own
        } else if (isToken(TokenKind::Brace, '}')) {
            return;
        } else {
            switch (lexer.keywordCode) {
                case KeywordChar:
                case KeywordInt:
                    putBackToken();
                    declareLocalVariables();
                    break;
                case KeywordIf: runIf(); break;
                case KeywordElse: skipBlock(); break;  // its if's first branch has run
                case KeywordFor: runFor(); break;
                case KeywordDo: runDo(); break;
                case KeywordWhile: runWhile(); break;
                case KeywordReturn: {
                    // The call goes back to where it was made, so what follows
                    // the expression is not read again.
                    int32_t value = 0;
                    readToken();
                    evaluateToEnd(value);
                    calls.returnValue = value;
                    calls.returning = true;
                    return;
                }
                case KeywordEnd: endProcess(0);
                default:
                    // A token that starts no statement is passed over, as it
                    // always was; a bracket never was one to pass.
                    if (lexer.indexBrackets && (tokenIs(IndexOpen) || tokenIs(']'))) reportError(ErrorSyntax);
                    break;
            }
        }
        if (calls.returning) return;
    } while (lexer.keywordCode != EndOfText && inBlock);
}

static void runBlock() { runStatements(false, ExpressionEnd::Current); }

static void runBody(ExpressionEnd condition) { runStatements(true, condition); }

static void runIf() {
    int32_t condition = 0;
    readToken();
    ExpressionEnd end = evaluateToEnd(condition);
    if (condition != 0) {
        runBody(end);
        return;
    }
    skipBody(end);
    readToken();
    if (lexer.keywordCode == KeywordElse)
        runBlock();
    else
        putBackToken();
}

static void runWhile() {
    const char* keyword = lexer.programPos - lexer.tokenLength;  // where putting it back would leave us
    int32_t condition = 0;
    readToken();
    ExpressionEnd end = evaluateToEnd(condition);
    if (condition == 0) {
        skipBody(end);
        return;
    }
    runBody(end);
    // The block around reads the while again as its next statement: the next pass.
    lexer.programPos = keyword;
}

static void runDo() {
    const char* keyword = lexer.programPos - lexer.tokenLength;  // where putting it back would leave us
    runBlock();
    if (calls.returning) return;
    readToken();
    if (lexer.keywordCode != KeywordWhile) reportError(ErrorWaitingWhile);
    int32_t condition = 0;
    evaluateExpression(condition);
    if (condition != 0) lexer.programPos = keyword;
}

// One of the first two clauses of a for header, with the ";" that ends it read.
// A clause that is only ";" is consumed whole by evaluateExpression; any other
// leaves its ";" put back, so that one is read here.
static int32_t evaluateClause() {
    readToken();
    bool empty = tokenIs(';');
    int32_t value = 0;
    ExpressionEnd end = evaluateToEnd(value);
    if (end == ExpressionEnd::Current && tokenIs(';')) return value;
    putBackEnd(end);
    if (!tokenIs(';')) reportError(ErrorSemicolon);
    if (!empty) rereadToken();
    return value;
}

// Passes over the third clause of a for header and the ")" that closes the header.
static void passStepClause() { passBalanced(TokenKind::Punct, '(', ')', ErrorWaitingParenthesis); }

static void runFor() {
    readToken();  // the "(" of the header, not looked at
    evaluateClause();
    const char* conditionStart = lexer.programPos;
    for (;;) {
        lexer.programPos = conditionStart;
        int32_t condition = evaluateClause();
        const char* stepStart = lexer.programPos;
        passStepClause();
        if (condition == 0) {
            skipBlock();
            return;
        }
        runBlock();
        if (calls.returning) return;
        lexer.programPos = stepStart;
        int32_t step = 0;
        evaluateExpression(step);
    }
}

// Reads over a block whose first token, taken as the "{" that opens it and
// not looked at, has just been read.
static void skipReadBlock() {
    passOverReadToken();
    passBalanced(TokenKind::Brace, '{', '}', ErrorBraces);
}

static void skipBlock() {
    readToken();
    skipReadBlock();
}

// The token after the condition is current already unless it is to be read
// as the put back would have it read.
static void skipBody(ExpressionEnd condition) {
    if (condition != ExpressionEnd::Current) {
        putBackEnd(condition);
        readToken();
    }
    skipReadBlock();
}

// The size of the local just pushed, with the "[" after its name read: an
// expression and "]", evaluated as the declaration runs.
static void declareLocalArray() {
    int32_t length = 0;
    evaluateExpression(length);
    readToken();
    if (!tokenIs(']')) reportError(ErrorClosingBracket);
    makeArray(calls.locals[calls.localTop - 1], length, false);
    readToken();
}

static void declareLocalVariables() {
    readToken();  // the type
    VarRecord record{};
    do {
        readToken();
        nameLocal(record);
        pushLocalVariable(record);
        readToken();
        if (tokenIs(IndexOpen)) declareLocalArray();
    } while (tokenIs(','));
    if (!tokenIs(';')) reportError(ErrorSemicolon);
}

// An argument that is an array's name alone, before its "," or ")": the
// array itself, for a parameter declared with "[]"; null for any other.
static const VarRecord* wholeArrayArgument() {
    if (lexer.tokenKind != TokenKind::Name) return nullptr;
    const VarRecord* variable = tokenVariable();
    if (!variable || !variable->array) return nullptr;
    const char next = *nextTokenStart();
    return next == ',' || next == ')' ? variable : nullptr;
}

// The `count` arguments just pushed, from the argument `first` of
// argumentValues on, are told whether each is an array, for bindParameters.
static void markArrayArguments(size_t first, size_t count) {
    for (VarRecord* record = calls.locals + calls.localTop - count; record < calls.locals + calls.localTop; ++record)
        record->array = false;
    std::vector<size_t>& places = calls.arrayArguments;
    for (; !places.empty() && places.back() >= first; places.pop_back())
        calls.locals[calls.localTop - 1 - static_cast<int32_t>(places.back() - first)].array = true;
}

// Reads "(" and the arguments, evaluated left to right in the caller's scope,
// and pushes them as nameless locals with the first on top. With `arrays`
// (a text with brackets), an array's name alone passes the array itself;
// without, no array exists, and no record is an array.
template <bool arrays>
static void collectArguments() {
    readToken();
    if (!tokenIs('(')) reportError(ErrorWaitingParenthesis);
    size_t first = calls.argumentValues.size();
    // Nothing but white space before the ")" is an empty list; any other token
    // is the first token of the first argument.
    readToken();
    if (!isToken(TokenKind::Punct, ')')) {
        for (;;) {
            int32_t value = 0;
            const VarRecord* array = arrays ? wholeArrayArgument() : nullptr;
            if (array) {
                calls.arrayArguments.push_back(calls.argumentValues.size());
                calls.argumentValues.push_back(array->value);
                readToken();
            } else {
                ExpressionEnd end = evaluateToEnd(value);
                calls.argumentValues.push_back(value);
                readTokenAfterEnd(end);  // the "," or ")" that ended the argument
            }
            if (!tokenIs(',')) break;
            readToken();
        }
    }
    pushArguments(calls.argumentValues.data() + first, calls.argumentValues.size() - first);
    if (arrays) markArrayArguments(first, calls.argumentValues.size() - first);
    calls.argumentValues.resize(first);
}

// A call as collectArguments<arrays> says; the arrays of its locals end with it.
template <bool arrays>
static void callWithArguments(const char* start) {
    const size_t arraysBefore = arrays ? interp.arrays.arrays.size() : 0;
    int32_t base = calls.localTop;
    collectArguments<arrays>();
    const char* wayBack = lexer.programPos;
    pushCallFrame(base, wayBack);
    lexer.programPos = start;
    bindParameters<arrays>();
    runBlock();
    calls.returning = false;
    lexer.programPos = wayBack;
    calls.localTop = popCallFrame();
    if (arrays) releaseArraysFrom(arraysBefore);
}

void callFunctionAt(const char* start) {
    NestingGuard level;  // bounds calls nested in the arguments of calls
    if (!start) reportError(ErrorNoFunction);
    if (lexer.indexBrackets)
        callWithArguments<true>(start);
    else
        callWithArguments<false>(start);
}

static void (*missingFunctionHandler)(const char* name) = nullptr;

void setMissingFunctionHandler(void (*handler)(const char* name)) { missingFunctionHandler = handler; }

void callScriptFunction(const char* name) {
    ScriptFunction found;
    callScriptFunction(name, found);
}

void callScriptFunction(const char* name, ScriptFunction& found) {
    if (!found.start || found.nameTableChanges != interp.nameTableChanges)
        found = {findFunctionStart(name), std::strlen(name), interp.nameTableChanges};
    const char* start = found.start;
    if (!start) {
        if (missingFunctionHandler) missingFunctionHandler(name);
        consoleWrite(name);
        consoleWrite("() not found!\n");
        endProcess(1);
    }
    // No script code is running when this is entered; a run that a script error
    // abandoned may have left its stacks mid-call, and none of that is needed.
    calls.localTop = 0;
    calls.callDepth = 0;
    calls.frameBase = maxLocalVariables;
    interp.nestingDepth = 0;
    calls.returning = false;
    calls.argumentValues.clear();
    calls.arrayArguments.clear();
    releaseArraysFrom(interp.arrays.globals);
    // The function's own parameter list is read as the argument list of the call.
    lexer.programPos = start - 1;
    lexer.tokenLength = found.nameLength;  // found, so no longer than a table name
    std::memcpy(lexer.tokenText, name, lexer.tokenLength + 1);
    lexer.tokenKind = TokenKind::Name;
    lexer.keywordCode = KeywordNone;
    callFunctionAt(start);
    if (interp.runEndAsked) {
        interp.runEndAsked = false;
        throw ScriptRunEnded{};
    }
}

void endRunAfterCall() { interp.runEndAsked = true; }
