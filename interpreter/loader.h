// interpreter/loader.h: brings the script into the interpreter and pre-scans it
// once for the functions and global variables declared at the outer level.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int maxNameLength = 30;

struct FuncRecord {
    char name[maxNameLength + 1];  // lower case, as the lexer gives names
    int32_t returnType;            // keyword code of the type; nothing reads it
    const char* start;             // just after the "(" of the header
};

struct VarRecord {
    char name[maxNameLength + 1];  // empty for an argument not yet named
    int32_t type;                  // keyword code of the declaration; nothing reads it
    int32_t value;
};

// Whether two names are equal byte for byte. Inline, since the names of the
// tables are short and looked up for every name an expression reads: a call of
// strcmp would cost more than the comparison.
inline bool sameName(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

extern std::vector<FuncRecord> functionTable;
extern std::vector<VarRecord> globalVariables;

// Reads the file and pre-scans it; false (with the reason printed) when it fails.
bool loadScript(const char* path);
// The same from a text in memory, for tests, benchmarks and the fuzzer.
bool loadScriptText(std::string_view text);

bool readScriptFile(std::string& buffer, const char* path);
void scanDeclarations();
void declareGlobalVariables();
// The start of the first function of that name, byte for byte, or nullptr.
const char* findFunctionStart(const char* name);
