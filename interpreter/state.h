// interpreter/state.h: the whole state of the interpreter, one value. The
// lexer's position and token, the tables of the loaded script, the local
// variables and call frames, the installed built-ins and the counters live
// here, and resetInterpreter brings all of it back to before start-up.
//
// The modules reach their part directly (interp.lexer.programPos, ...): a
// field of one global value costs what a global of its own would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int maxTokenLength = 79;
constexpr int maxNameLength = 30;
constexpr int maxLocalVariables = 200;
constexpr int maxCallDepth = 100;
constexpr int maxNestingDepth = 1000;
constexpr uint64_t unlimitedStatements = UINT64_MAX;

enum class TokenKind : uint8_t { Punct = 0, Name = 1, Number = 2, Keyword = 3, String = 5, Brace = 6 };

struct LexerState {
    const char* programStart = "";            // first byte of the script text
    const char* programEnd = programStart;    // the NUL that ends the text
    const char* programPos = programStart;    // next unread byte
    char tokenText[maxTokenLength + 1] = {};  // the current token, NUL-terminated
    // The three below are next to each other in four bytes, so that a reader
    // sets a token of one byte with one store.
    uint16_t tokenLength = 0;  // bytes in tokenText
    TokenKind tokenKind = TokenKind::Punct;
    int8_t keywordCode = 0;  // the keyword's code, EndOfText at the end, else 0
    bool indexBrackets = false;  // "[" and "]" are tokens (setProgramText)
};

struct FuncRecord {
    char name[maxNameLength + 1];  // lower case, as the lexer gives names
    const char* start;             // just after the "(" of the header
};

struct VarRecord {
    char name[maxNameLength + 1];  // empty for an argument not yet named
    int32_t value;
    // Set for a local whose name is no built-in and no script function when
    // it is named, so that an expression that finds it among the locals
    // needs no look at the index of names: the index does not change while
    // script code runs. Never set for an array.
    bool plain = false;
    bool array = false;  // value is the number of an array (arrays.h)
};

// An entry of the index of the names that an expression may stand for: the
// built-in, the first function and the first global of that name in table
// order.
struct NameEntry {
    // A name of up to 8 bytes: its bytes, zero past its end, so never zero in
    // its lowest byte. A longer name: its first 7 bytes shifted up by one, with
    // a zero lowest byte, so that it never equals the head of a shorter name.
    uint64_t head = 0;
    uint64_t tail = 0;  // the last 8 bytes of a name longer than 8, else zero
    size_t length = 0;
    const char* name = nullptr;  // the name in its table; null for a free slot
    int32_t builtin = -1;        // index in the built-in table, or -1
    int32_t function = -1;       // index in ScriptTables::functions, or -1
    int32_t global = -1;         // index in ScriptTables::globals, or -1
    int32_t extended = -1;       // index in the extended built-in table, or -1
    // The global, when the name is no built-in and no function: what a name
    // found among no locals stands for, with nothing else to look at.
    VarRecord* plainGlobal = nullptr;
};

// What the loader made of the script.
struct ScriptTables {
    std::string text;  // the script text, as read
    // What the lexer reads: the text up to its first NUL and the lexer's
    // padding after it. Function starts point into it, so nothing changes it
    // until the next load replaces it with its tables.
    std::string lexerText;
    std::vector<FuncRecord> functions;  // in the order of the text
    std::vector<VarRecord> globals;     // in the order of the text
    // Every name of the two tables and of both built-in tables, hashed into
    // a power of two of slots; made after the tables and whenever built-ins
    // are installed, so that looking a name up costs the same however many
    // the script declares.
    // Never empty, so that a probe needs no test for that: before the first
    // load, and while a load makes the tables again, it has four free slots.
    std::vector<NameEntry> names = std::vector<NameEntry>(4);
    unsigned nameShift = 62;  // 64 - log2 of the slots: a hash's top bits pick its slot
    size_t nameMask = 3;      // the slots less one
};

// The local variables of all running calls and one frame per running call of
// a script function.
struct CallStack {
    // Arguments and declarations are pushed; a call's entries are dropped when
    // it returns (error 16 when full).
    VarRecord locals[maxLocalVariables] = {};
    int32_t localTop = 0;
    int32_t frames[maxCallDepth] = {};  // the localTop at which a call's arguments begin (error 10 when full)
    // Where the text goes on when each call returns: just past its argument
    // list. Nothing of the run reads it; a debugger shows the callers' places.
    const char* wayBacks[maxCallDepth] = {};
    int32_t callDepth = 0;
    // The running call's entry of frames, and past every local while no call
    // runs, so that the search of its locals needs no look at callDepth.
    int32_t frameBase = maxLocalVariables;
    int32_t returnValue = 0;  // kept from the last return statement that ran
    // Set by a return statement until its call ends. Every body around the
    // return stops at once, so a return nested in an if, else or loop body
    // ends the call.
    bool returning = false;
    // The values of the arguments being collected, for all calls whose
    // argument lists are being read at once (a call inside an argument collects
    // above the values of the call around it). It grows as needed and is reused.
    std::vector<int32_t> argumentValues;
    // The places in argumentValues of the arguments that pass an array whole.
    std::vector<size_t> arrayArguments;
};

// One array of the run (arrays.h).
struct ScriptArray {
    std::vector<int32_t> elements;
};

struct ArrayStore {
    std::vector<ScriptArray> arrays;  // the globals' first, then the running calls', oldest first
    size_t elements = 0;              // of all of them together
    size_t globals = 0;               // the first ones, which the globals hold
};

using BuiltinHandler = int32_t (*)();

struct BuiltinEntry {
    const char* name;
    BuiltinHandler handler;
};

// The installed built-ins; their names are reached through the index of
// names (ScriptTables::names). The extended table is a second one, reached
// only by a name that nothing else answers to (builtins.h).
struct BuiltinIndex {
    const BuiltinEntry* table = nullptr;  // as installed; the program's own, never copied
    size_t count = 0;
    const BuiltinEntry* extended = nullptr;  // the same for the extended table
    size_t extendedCount = 0;
};

// The last script error that reportError reported.
struct ErrorReport {
    int code = -1;        // its ErrorCode; -1 while none has been reported
    size_t position = 0;  // programPos - programStart when it was reported
    long line = 0;        // the line number the report printed
    std::string text;     // every byte the report printed
};

struct InterpreterState {
    LexerState lexer;
    ScriptTables script;
    CallStack calls;
    ArrayStore arrays;
    BuiltinIndex builtins;
    // How deeply script constructs nest inside each other (parentheses, signs,
    // calls in arguments, bodies without braces), across all running calls.
    int nestingDepth = 0;
    // Statements that may be read before the next look at the bound and at a
    // stop request (statements.h), and those that the bound allows after them;
    // unlimitedStatements is never used up.
    uint64_t statementsToLook = 0;
    uint64_t statementsLeft = unlimitedStatements;
    ErrorReport lastError;
    // The script run ends once the function that the program called returns
    // (endRunAfterCall, statements.h).
    bool runEndAsked = false;
    // One more whenever the table of names is made (a load, built-ins
    // installed), over the whole process: what a name was found to be stays
    // true while this stays (ScriptFunction, statements.h).
    uint64_t nameTableChanges = 0;
};

extern InterpreterState interp;

// Everything above as before start-up: no script, no built-ins. The bound on
// statements stays, as it counts over all script runs of the process, and so
// does the count of name tables.
void resetInterpreter();
