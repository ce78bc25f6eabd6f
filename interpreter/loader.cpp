#include "interpreter/loader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/nesting.h"
#include "interpreter/statements.h"

std::vector<FuncRecord> functionTable;
std::vector<VarRecord> globalVariables;

namespace {

// The script text for the rest of the process: function starts point into it,
// so nothing changes it until the next load replaces it with its tables.
std::string programBuffer;

constexpr char endOfFileMark = 26;  // Ctrl-Z, dropped when it ends the file

void copyDeclaredName(char (&name)[maxNameLength + 1]) {
    if (tokenLength > maxNameLength) reportError(ErrorSyntax);
    std::memcpy(name, tokenText, tokenLength + 1);
}

// Function headers are passed over as raw bytes, through the next ")".
void skipParameterList() {
    const char* close = std::strchr(programPos, ')');
    if (!close) {
        programPos = programEnd;
        reportError(ErrorWaitingParenthesis);
    }
    programPos = close + 1;
}

// After "char" or "int" at the outer level: a function header or a global
// declaration list, which starts at `declarationStart`.
void scanDeclaration(const char* declarationStart) {
    int32_t type = keywordCode;
    passOverToken();
    if (tokenKind != TokenKind::Name) return;
    FuncRecord function{};
    copyDeclaredName(function.name);
    passOverToken();
    if (tokenIs('(')) {
        function.returnType = type;
        function.start = programPos;
        functionTable.push_back(function);
        skipParameterList();
    } else {
        programPos = declarationStart;
        declareGlobalVariables();
    }
}

bool loadProgramBuffer() {
    nestingDepth = 0;
    setProgramText(programBuffer.c_str(), std::strlen(programBuffer.c_str()));
    try {
        globalVariables.clear();
        programPos = programStart;
        scanDeclarations();
    } catch (const ScriptError&) {
        consoleWrite("Error buffer long jump");
        consoleFlush();
        return false;
    }
    localTop = 0;
    callDepth = 0;
    return true;
}

}  // namespace

bool loadScript(const char* path) {
    try {
        if (!readScriptFile(programBuffer, path)) {
            consoleWrite("Cant open file: ");
            consoleWrite(path);
            return false;
        }
    } catch (const std::bad_alloc&) {
        consoleWrite("Cant use memory!\n");
        return false;
    }
    return loadProgramBuffer();
}

bool loadScriptText(std::string_view text) {
    programBuffer.assign(text);
    return loadProgramBuffer();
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

void scanDeclarations() {
    const char* resume = programPos;
    functionTable.clear();
    int depth = 0;
    for (;;) {
        if (depth > 0) {
            passOverToken();
            if (keywordCode == EndOfText) reportError(ErrorBraces);
            if (tokenKind == TokenKind::Brace) depth += tokenText[0] == '{' ? 1 : -1;
            continue;
        }
        const char* declarationStart = programPos;
        passOverToken();
        if (keywordCode == KeywordChar || keywordCode == KeywordInt) scanDeclaration(declarationStart);
        else depth = tokenKind == TokenKind::Brace && tokenText[0] == '{' ? 1 : 0;
        if (keywordCode == EndOfText) break;
    }
    programPos = resume;
}

void declareGlobalVariables() {
    readToken();
    int32_t type = keywordCode;
    do {
        VarRecord variable{};
        variable.type = type;
        readToken();
        copyDeclaredName(variable.name);
        readToken();
        globalVariables.push_back(variable);
    } while (tokenIs(','));
    if (!tokenIs(';')) reportError(ErrorSemicolon);
}

const char* findFunctionStart(const char* name) {
    for (const FuncRecord& function : functionTable)
        if (sameName(function.name, name)) return function.start;
    return nullptr;
}
