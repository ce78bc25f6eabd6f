// interpreter/statements.cpp: the statement executor. Like the evaluator it runs
// the text itself: a loop makes its next pass and a call comes back by moving
// programPos, and every pass reads its statements again.
#include "interpreter/statements.h"

#include <cstring>
#include <vector>

#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"
#include "interpreter/nesting.h"
#include "interpreter/process_end.h"

VarRecord localVariables[maxLocalVariables];
int32_t localTop = 0;
int32_t callFrames[maxCallDepth];
int32_t callDepth = 0;
int32_t returnValue = 0;

// Set by a return statement until its call ends. Every body around the return
// stops at once, so a return nested in an if, else or loop body ends the call.
static bool returning = false;

// The values of the arguments being collected, for all calls whose argument
// lists are being read at once (a call inside an argument collects above the
// values of the call around it). It grows as needed and is reused.
static std::vector<int32_t> argumentValues;

// Statements that may still be read; unlimitedStatements is never used up.
static uint64_t statementsLeft = unlimitedStatements;

void limitStatements(uint64_t limit) { statementsLeft = limit; }

static void countStatement() {
    if (statementsLeft == 0) reportError(ErrorSyntax);
    --statementsLeft;
}

static bool isToken(TokenKind kind, char c) { return tokenKind == kind && tokenIs(c); }

// The current token's text as the name of a declared local or parameter. A name
// longer than a record holds is an error; names are never cut.
static void nameRecord(VarRecord& record) {
    if (tokenLength > static_cast<size_t>(maxNameLength)) reportError(ErrorSyntax);
    std::memcpy(record.name, tokenText, tokenLength + 1);
}

// runBlock, for a body that starts with the token that ended the expression
// just evaluated (the condition of an if or a while) when afterExpression is set.
static void runStatements(bool afterExpression) {
    NestingGuard level;  // bounds bodies without braces nested in each other
    bool inBlock = false;
    do {
        countStatement();
        if (afterExpression) {
            readTokenAfterExpression();
            afterExpression = false;
        } else {
            readToken();
        }
        if (tokenKind == TokenKind::Name) {
            int32_t value = 0;
            evaluateCurrentExpression(value);
            if (!tokenIs(';')) reportError(ErrorSemicolon);
            // The ";" was put back; in a block the next statement begins after it.
            if (inBlock) rereadToken();
        } else if (isToken(TokenKind::Brace, '{')) {
            inBlock = true;  // a "{" inside the block opens no level of its own
        } else if (isToken(TokenKind::Brace, '}')) {
            return;
        } else {
            switch (keywordCode) {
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
                    int32_t value = 0;
                    evaluateExpression(value);
                    returnValue = value;
                    returning = true;
                    return;
                }
                case KeywordEnd: endProcess(0);
                default: break;  // a token that starts no statement is passed over
            }
        }
        if (returning) return;
    } while (keywordCode != EndOfText && inBlock);
}

void runBlock() { runStatements(false); }

void runIf() {
    int32_t condition = 0;
    evaluateExpression(condition);
    if (condition != 0) {
        runStatements(true);
        return;
    }
    skipBlock();
    readToken();
    if (keywordCode == KeywordElse)
        runBlock();
    else
        putBackToken();
}

void runWhile() {
    const char* keyword = programPos - tokenLength;  // where putting it back would leave us
    int32_t condition = 0;
    evaluateExpression(condition);
    if (condition == 0) {
        skipBlock();
        return;
    }
    runStatements(true);
    // The block around reads the while again as its next statement: the next pass.
    programPos = keyword;
}

void runDo() {
    const char* keyword = programPos - tokenLength;  // where putting it back would leave us
    runBlock();
    if (returning) return;
    readToken();
    if (keywordCode != KeywordWhile) reportError(ErrorWaitingWhile);
    int32_t condition = 0;
    evaluateExpression(condition);
    if (condition != 0) programPos = keyword;
}

// One of the first two clauses of a for header, with the ";" that ends it read.
// A clause that is only ";" is consumed whole by evaluateExpression; any other
// leaves its ";" put back, so that one is read here.
static int32_t evaluateClause() {
    readToken();
    bool empty = tokenIs(';');
    int32_t value = 0;
    evaluateCurrentExpression(value);
    if (!tokenIs(';')) reportError(ErrorSemicolon);
    if (!empty) rereadToken();
    return value;
}

// Passes over the third clause of a for header and the ")" that closes the header.
// Like skipBlock it reads with passOverToken, so a parenthesis or brace inside a
// character constant counts for nothing.
static void passStepClause() {
    int64_t depth = 1;
    while (depth > 0) {
        passOverToken();
        if (keywordCode == EndOfText) reportError(ErrorWaitingParenthesis);
        if (isToken(TokenKind::Punct, '('))
            ++depth;
        else if (isToken(TokenKind::Punct, ')'))
            --depth;
    }
}

void runFor() {
    readToken();  // the "(" of the header, not looked at
    evaluateClause();
    const char* conditionStart = programPos;
    for (;;) {
        programPos = conditionStart;
        int32_t condition = evaluateClause();
        const char* stepStart = programPos;
        passStepClause();
        if (condition == 0) {
            skipBlock();
            return;
        }
        runBlock();
        if (returning) return;
        programPos = stepStart;
        int32_t step = 0;
        evaluateExpression(step);
    }
}

void skipBlock() {
    passOverToken();  // taken as the "{" that opens the block, not looked at
    int64_t depth = 1;
    while (depth > 0) {
        passOverToken();
        if (keywordCode == EndOfText) reportError(ErrorBraces);
        if (isToken(TokenKind::Brace, '{'))
            ++depth;
        else if (isToken(TokenKind::Brace, '}'))
            --depth;
    }
}

void declareLocalVariables() {
    readToken();
    VarRecord record{};
    record.type = keywordCode;
    do {
        readToken();
        nameRecord(record);
        pushLocalVariable(record);
        readToken();
    } while (tokenIs(','));
    if (!tokenIs(';')) reportError(ErrorSemicolon);
}

void pushLocalVariable(const VarRecord& record) {
    if (localTop >= maxLocalVariables) reportError(ErrorTooManyLocals);
    localVariables[localTop++] = record;
}

void pushCallFrame(int32_t base) {
    if (callDepth >= maxCallDepth) reportError(ErrorCallDepth);
    callFrames[callDepth++] = base;
}

int32_t popCallFrame() {
    if (callDepth <= 0) reportError(ErrorReturnOutsideFunction);
    return callFrames[--callDepth];
}

void collectArguments() {
    readToken();
    if (!tokenIs('(')) reportError(ErrorWaitingParenthesis);
    size_t first = argumentValues.size();
    // Nothing but white space before the ")" is an empty list; any other token
    // is the first token of the first argument.
    readToken();
    if (!isToken(TokenKind::Punct, ')')) {
        for (;;) {
            int32_t value = 0;
            evaluateCurrentExpression(value);
            argumentValues.push_back(value);
            readTokenAfterExpression();  // the "," or ")" that ended the argument
            if (!tokenIs(',')) break;
            readToken();
        }
    }
    // The last argument goes first, so that the first ends up on top.
    VarRecord record{};
    for (size_t i = argumentValues.size(); i > first; --i) {
        record.value = argumentValues[i - 1];
        pushLocalVariable(record);
    }
    argumentValues.resize(first);
}

// Called with the call's frame pushed: names the arguments from the topmost down.
void bindParameters() {
    int32_t base = callFrames[callDepth - 1];
    int32_t entry = localTop - 1;
    for (;;) {
        readToken();
        if (tokenIs(')')) return;
        if (keywordCode != KeywordChar && keywordCode != KeywordInt) reportError(ErrorTypeExpected);
        readToken();
        // Fewer arguments than parameters: this one would name a caller's variable.
        if (entry < base) reportError(ErrorParameter);
        nameRecord(localVariables[entry--]);
        readToken();
        if (tokenIs(',')) continue;
        if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
        return;
    }
}

void callUserFunction() { callFunctionAt(findFunctionStart(tokenText)); }

void callFunctionAt(const char* start) {
    NestingGuard level;  // bounds calls nested in the arguments of calls
    if (!start) reportError(ErrorNoFunction);
    int32_t base = localTop;
    collectArguments();
    const char* wayBack = programPos;
    pushCallFrame(base);
    programPos = start;
    bindParameters();
    runBlock();
    returning = false;
    programPos = wayBack;
    localTop = popCallFrame();
}

void callScriptFunction(const char* name) {
    const char* start = findFunctionStart(name);
    if (!start) {
        consoleWrite(name);
        consoleWrite("() not found!\n");
        endProcess(1);
    }
    // No script code is running when this is entered; a run that a script error
    // abandoned may have left its stacks mid-call, and none of that is needed.
    localTop = 0;
    callDepth = 0;
    nestingDepth = 0;
    returning = false;
    argumentValues.clear();
    // The function's own parameter list is read as the argument list of the call.
    programPos = start - 1;
    tokenLength = std::strlen(name);  // found, so no longer than a table name
    std::memcpy(tokenText, name, tokenLength + 1);
    tokenKind = TokenKind::Name;
    keywordCode = KeywordNone;
    callUserFunction();
}
