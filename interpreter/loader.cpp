#include "interpreter/loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// A script is a regular file of at most this many bytes, far above any real
// one: anything else (a device, a pipe, a file without end) could be read
// forever, or wait forever for a writer.
constexpr size_t largestScript = size_t{64} << 20;

enum class FileRead { Read, NotOpened, TooLarge };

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

FileRead readOpenFile(int fd, std::string& buffer) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::NotOpened;
    buffer.clear();
    buffer.reserve(std::min(static_cast<size_t>(info.st_size), largestScript));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return FileRead::NotOpened;
        if (count == 0) break;
        if (buffer.size() + static_cast<size_t>(count) > largestScript) return FileRead::TooLarge;
        buffer.append(chunk, static_cast<size_t>(count));
    }
    if (!buffer.empty() && buffer.back() == endOfFileMark) buffer.pop_back();
    return FileRead::Read;
}

FileRead readScriptFile(std::string& buffer, const char* path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileRead::NotOpened;
    const FileRead result = readOpenFile(fd, buffer);
    close(fd);
    return result;
}

void copyForLexer() {
    script.lexerText.assign(script.text.c_str(), std::strlen(script.text.c_str()));
    script.lexerText.append(textPadding, '\0');
}

bool loadProgramBuffer() {
    interp.nestingDepth = 0;
    setProgramText(script.lexerText.c_str(), script.lexerText.size() - textPadding);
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
    constexpr char memoryFailure[] = "Cant use memory!\n";
    try {
        const FileRead read = readScriptFile(script.text, path);
        if (read == FileRead::NotOpened) {
            consoleWrite("Cant open file: ");
            consoleWrite(path);
            return false;
        }
        if (read == FileRead::TooLarge) {
            consoleWrite(memoryFailure);
            return false;
        }
        copyForLexer();
    } catch (const std::bad_alloc&) {
        consoleWrite(memoryFailure);
        return false;
    }
    return loadProgramBuffer();
}

bool loadScriptText(std::string_view text) {
    script.text.assign(text);
    copyForLexer();
    return loadProgramBuffer();
}

const char* findFunctionStart(const char* name) { return functionStartOf(findScriptName(name)); }
