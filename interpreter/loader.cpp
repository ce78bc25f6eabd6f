#include "interpreter/loader.h"


#include <cstring>
#include <new>
#include <string>

#include "interpreter/arrays.h"
#include "interpreter/balanced.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/file_read.h"
#include "interpreter/lexer.h"
#include "interpreter/names.h"
#include "interpreter/state.h"
#include "interpreter/variables.h"

// The parts of the interpreter's state that this file works on.
static LexerState& lexer = interp.lexer;
static ScriptTables& script = interp.script;

namespace {

constexpr char endOfFileMark = 26;  // Ctrl-Z, dropped when it ends the file

// A script is a regular file of at most this many bytes, far above any real
// one: anything else (a device, a pipe, a file without end) could be read
// forever, or wait forever for a writer.
constexpr size_t largestScript = size_t{64} << 20;

// Function headers are passed over as raw bytes, through the next ")".
void skipParameterList() {
    const char* close = std::strchr(lexer.programPos, ')');
    if (!close) {
        lexer.programPos = lexer.programEnd;
        reportError(ErrorWaitingParenthesis);
    }
    lexer.programPos = close + 1;
}

// The size of a global array, with the "[" after its name read: a number and
// "]", since nothing has run yet to give an expression its value.
void declareGlobalArray(VarRecord& variable) {
    readToken();
    if (lexer.tokenKind != TokenKind::Number)
        reportErrorMessage(ErrorArraySize, "Size of " + std::string(variable.name) + " must be a number");
    int32_t length = numberValue(lexer.tokenText);
    readToken();
    if (!tokenIs(']')) reportError(ErrorClosingBracket);
    makeArray(variable, length, true);
    readToken();
}

void declareGlobalVariables() {
    readToken();  // the type
    do {
        VarRecord variable{};
        readToken();
        copyDeclaredName(variable.name);
        readToken();
        if (tokenIs(IndexOpen)) declareGlobalArray(variable);
        script.globals.push_back(variable);
    } while (tokenIs(','));
    if (!tokenIs(';')) reportError(ErrorSemicolon);
}

// After "char" or "int" at the outer level: a function header or a global
// declaration list, which starts at `declarationStart`.
void scanDeclaration(const char* declarationStart) {
    passOverToken();
    if (lexer.tokenKind != TokenKind::Name) return;
    FuncRecord function{};
    copyDeclaredName(function.name);
    passOverToken();
    if (tokenIs('(')) {
        function.start = lexer.programPos;
        script.functions.push_back(function);
        skipParameterList();
    } else {
        lexer.programPos = declarationStart;
        declareGlobalVariables();
    }
}

void scanDeclarations() {
    const char* resume = lexer.programPos;
    script.functions.clear();
    for (;;) {
        const char* declarationStart = lexer.programPos;
        passOverToken();
        if (lexer.keywordCode == KeywordChar || lexer.keywordCode == KeywordInt)
            scanDeclaration(declarationStart);
        else if (lexer.tokenKind == TokenKind::Brace && tokenIs('{'))
            passBalanced(TokenKind::Brace, '{', '}', ErrorBraces);  // a body: nothing in it is declared at the outer level
        if (lexer.keywordCode == EndOfText) break;
    }
    lexer.programPos = resume;
}

void copyForLexer() {
    script.lexerText.assign(script.text.c_str(), std::strlen(script.text.c_str()));
    script.lexerText.append(textPadding, '\0');
}

bool loadProgramBuffer() {
    interp.nestingDepth = 0;
    setProgramText(script.lexerText.c_str(), script.lexerText.size() - textPadding,
                   hasIndexBrackets(script.lexerText.c_str()));
    try {
        clearScriptNames();
        script.globals.clear();
        interp.arrays = ArrayStore{};
        lexer.programPos = lexer.programStart;
        scanDeclarations();
    } catch (const ScriptError&) {
        indexScriptNames();  // of what the scan found before it failed
        consoleWrite("Error buffer long jump");
        consoleFlush();
        return false;
    }
    indexScriptNames();
    interp.calls.localTop = 0;
    interp.calls.callDepth = 0;
    // No record of a text without brackets is an array, which its calls
    // never look at (collectArguments).
    for (VarRecord& local : interp.calls.locals) local.array = false;
    return true;
}

}  // namespace

bool loadScript(const char* path) {
    constexpr char memoryFailure[] = "Cant use memory!\n";
    try {
        const FileRead read = readWholeFile(path, largestScript, script.text);
        if (read == FileRead::TooLarge) {
            consoleWrite(memoryFailure);
            return false;
        }
        if (read != FileRead::Read) {
            consoleWrite("Cant open file: ");
            consoleWrite(path);
            return false;
        }
        if (!script.text.empty() && script.text.back() == endOfFileMark) script.text.pop_back();
        copyForLexer();
    } catch (const std::bad_alloc&) {
        consoleWrite(memoryFailure);
        return false;
    }
    return loadProgramBuffer();
}

bool scriptLoadsAside(const char* path) {
    // The running code reads its text where it lies: a moved string keeps its
    // bytes where they are, and the lexer's text, padding and all, is always
    // too long to be kept inside the string itself.
    InterpreterState running = std::move(interp);
    interp = InterpreterState{};
    interp.builtins = running.builtins;
    const bool loaded = loadScript(path);
    interp = std::move(running);
    return loaded;
}

bool loadScriptText(std::string_view text) {
    script.text.assign(text);
    copyForLexer();
    return loadProgramBuffer();
}

const char* findFunctionStart(const char* name) { return functionStartOf(findScriptName(name)); }
