#include "interpreter/variables.h"

#include <cstring>
#include <string>

#include "interpreter/arrays.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"

// The variable a name stands for here: the running call's locals, newest
// first, then the first global of that name, which `entry` (the name's entry
// in the index, or null) gives; null for none. An empty name names no local.
static VarRecord* findVariable(const char* name, const NameEntry* entry) {
    if (name[0] != '\0')
        if (VarRecord* local = findLocal(name)) return local;
    return globalOf(entry);
}

static VarRecord& existingVariable(const char* name) {
    VarRecord* variable = findVariable(name, findScriptName(name));
    if (!variable) reportError(ErrorNoVariable);
    if (variable->array) reportArrayWithoutIndex(*variable);
    return *variable;
}

VarRecord* tokenVariable() {
    const NameEntry* entry = findTokenName();
    if (!isPlainName(entry)) return nullptr;
    VarRecord* local = findTokenLocal();
    return local ? local : globalOf(entry);
}

bool variableExists(const char* name) { return findVariable(name, findScriptName(name)) != nullptr; }

int32_t readVariable(const char* name) { return existingVariable(name).value; }

void storeVariable(const char* name, int32_t value) { existingVariable(name).value = value; }

// The record on top of the locals, taken for a new one (error 16 when full).
static VarRecord& newLocal() {
    CallStack& calls = interp.calls;
    if (calls.localTop >= maxLocalVariables) reportError(ErrorTooManyLocals);
    return calls.locals[calls.localTop++];
}

void pushLocalVariable(const VarRecord& record) { newLocal() = record; }

// Only the first byte of a name is set: a record whose name is empty is
// looked at no further.
void pushArguments(const int32_t* values, size_t count) {
    for (const int32_t* value = values + count; value > values;) {
        VarRecord& record = newLocal();
        record.name[0] = '\0';
        record.value = *--value;
        record.plain = false;
    }
}

void copyDeclaredName(char (&name)[maxNameLength + 1]) {
    const LexerState& lexer = interp.lexer;
    if (lexer.tokenLength > static_cast<size_t>(maxNameLength)) reportError(ErrorSyntax);
    // The whole record from the longer token text, in a few wide moves: what
    // follows the name's NUL is never looked at.
    static_assert(sizeof lexer.tokenText >= sizeof name, "a name is copied whole from the token");
    std::memcpy(name, lexer.tokenText, sizeof name);
}

void nameLocal(VarRecord& local) {
    copyDeclaredName(local.name);
    local.plain = isPlainName(findTokenName());
}

// Out of line, as the errors and arrays are, so that binding a plain
// parameter keeps few registers.
[[noreturn, gnu::noinline]] static void reportArrayForPlainParameter(const VarRecord& parameter) {
    reportErrorMessage(ErrorNoArray, std::string(parameter.name) + " takes no array: declare it " + parameter.name + "[]");
}

// "[]" after the name of a parameter, with the "[" read: it refers to the
// caller's array, which its argument passed whole (collectArguments).
[[gnu::noinline]] static void bindArrayParameter(VarRecord& parameter) {
    readToken();
    if (!tokenIs(']')) reportError(ErrorClosingBracket);
    if (!parameter.array) reportErrorMessage(ErrorNoArray, "Argument of " + std::string(parameter.name) + "[] is no array");
    parameter.plain = false;
    readToken();
}

template <bool arrays>
void bindParameters() {
    CallStack& calls = interp.calls;
    int32_t base = calls.frameBase;
    int32_t entry = calls.localTop - 1;
    for (;;) {
        readToken();
        if (tokenIs(')')) return;
        if (interp.lexer.keywordCode != KeywordChar && interp.lexer.keywordCode != KeywordInt)
            reportError(ErrorTypeExpected);
        readToken();
        // Fewer arguments than parameters: this one would name a caller's variable.
        if (entry < base) reportError(ErrorParameter);
        VarRecord& parameter = calls.locals[entry--];
        nameLocal(parameter);
        readToken();
        if (arrays) {
            if (tokenIs(IndexOpen))
                bindArrayParameter(parameter);
            else if (parameter.array)
                reportArrayForPlainParameter(parameter);
        }
        if (tokenIs(',')) continue;
        if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
        return;
    }
}

template void bindParameters<true>();
template void bindParameters<false>();
