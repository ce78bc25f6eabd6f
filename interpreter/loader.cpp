#include "interpreter/loader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "interpreter/balanced.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/names.h"
#include "interpreter/state.h"
#include "interpreter/variables.h"

// The parts of the interpreter's state that this file works on.
static LexerState& lexer = interp.lexer;
static ScriptTables& script = interp.script;

namespace {

constexpr char endOfFileMark = 26;  // Ctrl-Z, dropped when it ends the file

// Function headers are passed over as raw bytes, through the next ")".
void skipParameterList() {
    const char* close = std::strchr(lexer.programPos, ')');
    if (!close) {
        lexer.programPos = lexer.programEnd;
        reportError(ErrorWaitingParenthesis);
    }
    lexer.programPos = close + 1;
}

void declareGlobalVariables() {
    readToken();  // the type
    do {
        VarRecord variable{};
        readToken();
        copyDeclaredName(variable.name);
        readToken();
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

bool readScriptFile(std::string& buffer, const char* path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file) return false;
    buffer.clear();
    char chunk[1 << 16];
    while (size_t count = std::fread(chunk, 1, sizeof chunk, file.get())) buffer.append(chunk, count);
    if (std::ferror(file.get())) return false;
    if (!buffer.empty() && buffer.back() == endOfFileMark) buffer.pop_back();
    return true;
}

bool loadProgramBuffer() {
    interp.nestingDepth = 0;
    setProgramText(script.text.c_str(), std::strlen(script.text.c_str()));
    try {
        script.names.clear();
        script.globals.clear();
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
    return true;
}

}  // namespace

bool loadScript(const char* path) {
    try {
        if (!readScriptFile(script.text, path)) {
            consoleWrite("Cant open file: ");
            consoleWrite(path);
            return false;
        }
        script.text.append(textPadding, '\0');
    } catch (const std::bad_alloc&) {
        consoleWrite("Cant use memory!\n");
        return false;
    }
    return loadProgramBuffer();
}

bool loadScriptText(std::string_view text) {
    script.text.assign(text);
    script.text.append(textPadding, '\0');
    return loadProgramBuffer();
}

const char* findFunctionStart(const char* name) { return functionStartOf(findScriptName(name)); }
