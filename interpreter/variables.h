// interpreter/variables.h: the local variables of the running calls, their
// call frames, and the search for the variable that a name stands for. The
// evaluator and the statement runner both work through this module.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interpreter/errors.h"
#include "interpreter/names.h"
#include "interpreter/state.h"

// Whether two names are equal byte for byte. Inline, since the names of the
// tables are short and looked up for every name an expression reads: a call of
// strcmp would cost more than the comparison.
inline bool sameName(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

// The first global of a name, which `entry` (its entry in the index, or
// null) gives; null for none.
inline VarRecord* globalOf(const NameEntry* entry) {
    return entry && entry->global >= 0 ? &interp.script.globals[static_cast<size_t>(entry->global)] : nullptr;
}

// The running call's local that `name`, which is never empty, stands for,
// newest first; null for none. A local whose first byte differs costs one
// comparison, and one with an empty name (an argument not yet named) is never
// matched.
inline VarRecord* findLocal(const char* name) {
    CallStack& calls = interp.calls;
    const VarRecord* oldest = calls.locals + calls.frameBase;
    for (VarRecord* local = calls.locals + calls.localTop - 1; local >= oldest; --local)
        if (local->name[0] == name[0] && sameName(local->name + 1, name + 1)) return local;
    return nullptr;
}

// The same for the current token, a name.
inline VarRecord* findTokenLocal() { return findLocal(interp.lexer.tokenText); }

// Whether a name whose entry in the index is `entry` (or null) names no
// built-in and no function, so that a variable of that name is what it stands for.
inline bool isPlainName(const NameEntry* entry) { return !entry || (entry->builtin < 0 && entry->function < 0); }

// The global that a name found among no locals stands for when it names no
// built-in and no function; null otherwise.
inline VarRecord* plainGlobalOf(const NameEntry* entry) { return entry ? entry->plainGlobal : nullptr; }

// The variable that the current token, a name, stands for where it is no
// built-in and no function; null otherwise.
VarRecord* tokenVariable();

// readVariable and storeVariable report error 4 for no variable, and take
// no array.
bool variableExists(const char* name);
int32_t readVariable(const char* name);
void storeVariable(const char* name, int32_t value);

// Error 16 when the stack is full.
void pushLocalVariable(const VarRecord& record);
// Pushes `count` arguments not yet named with these values, the last first,
// so that the first ends up on top; error 16 at the first that does not fit.
// Whether each is an array is left to the caller (collectArguments).
void pushArguments(const int32_t* values, size_t count);
// Copies the current token into the name of a function, a variable or a
// parameter being declared. A name longer than a record holds is an error;
// names are never cut.
void copyDeclaredName(char (&name)[maxNameLength + 1]);
// The same into a local, which is also told whether its name is plain.
void nameLocal(VarRecord& local);

// A frame for a call whose arguments begin at `base`, made where the text
// goes on after it returns (error 10 when full). Inline, with popCallFrame,
// since every call makes one.
inline void pushCallFrame(int32_t base, const char* wayBack) {
    CallStack& calls = interp.calls;
    if (calls.callDepth >= maxCallDepth) reportError(ErrorCallDepth);
    calls.wayBacks[calls.callDepth] = wayBack;
    calls.frames[calls.callDepth++] = base;
    calls.frameBase = base;
}
// Gives the frame base of the call that ends.
inline int32_t popCallFrame() {
    CallStack& calls = interp.calls;
    if (calls.callDepth <= 0) reportError(ErrorReturnOutsideFunction);
    int32_t base = calls.frames[--calls.callDepth];
    calls.frameBase = calls.callDepth > 0 ? calls.frames[calls.callDepth - 1] : maxLocalVariables;
    return base;
}
// Names the pushed arguments after the parameters of the header at programPos,
// from the topmost down; called with the call's frame pushed (error 5 when
// arguments are too few). With `arrays` (a text with brackets), a parameter
// declared "name[]" takes an array argument and no other does; without, no
// argument is an array.
template <bool arrays>
void bindParameters();
