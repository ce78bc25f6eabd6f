// dev/lint_context.h: what the parts of the linter share while they walk one
// script: its tokens, the functions and globals of its outer level, the
// function being walked, and the findings so far.
#pragma once
#include <climits>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dev/lint.h"
#include "dev/script_scan.h"

constexpr size_t noToken = SIZE_MAX;

struct LintFunction {
    std::string name;
    size_t nameToken;
    std::vector<std::string> parameters;
    std::set<std::string> arrayParameters;  // those declared with "[]"
    size_t bodyToken = noToken;  // its "{"
    bool returns = false;        // a return statement stands in its body
};

// How many blank lines may stand right before a token, and what they do there.
struct BlankRule {
    int allowed = 0;
    const char* effect = nullptr;  // null: the rule of a token inside a statement
};

struct LintContext {
    std::string_view text;
    std::vector<ScanToken> tokens;
    std::vector<LintFunction> functions;  // those with a type, in the order of the text
    std::map<std::string, size_t> functionIndex;  // the first of each name
    std::vector<std::string> untypedFunctions;  // name ( ... ) { without int or char before it
    std::vector<std::string> globals;
    std::vector<size_t> globalTokens;  // the name token of each global
    std::set<std::string> variables;   // the globals and the walk's locals, for looking names up
    // The arrays among them: the length, or -1 when no number in the text gives it.
    std::map<std::string, long long> globalArrays;
    std::map<std::string, long long> arrays;
    std::vector<size_t> tokenFindings;  // offsets of lintTokens' findings, in order
    int hintsLeft = 50;  // searches for a nearest name, which cost time on a text full of unknown names
    std::vector<LintFinding> findings;
    std::vector<BlankRule> blankRules;  // by token; only tokens inside function bodies are looked at
    std::vector<bool> inFunction;       // by token: part of a function's header or body

    // The function being walked and its locals so far (parameters first).
    const LintFunction* current = nullptr;
    std::vector<std::string> locals;
    std::vector<std::string> allLocals;  // of every function walked so far
    bool sawStatement = false;
    int depth = 0;  // of the walk's own recursion, bounded against deep texts
    size_t statementToken = noToken;  // the first token of the expression statement being walked

    const ScanToken& at(size_t i) const;
    void warn(size_t offset, std::string message);
    void allowBlank(size_t i, int allowed, const char* effect);
    const LintFunction* function(const std::string& name) const;  // the first of that name
    bool isVariable(const std::string& name) const;
    void declareLocal(const std::string& name);  // a plain one, which hides an array of that name
    // Whether lintTokens found something in [from, to): a statement around it is
    // not read as vok reads it, so the walk makes no claims about it.
    bool tokenFindingIn(size_t from, size_t to) const;
};

// Bounds the recursion of the walk: past maxLintDepth it gives up on the rest
// of the construct (vok itself stops at 1000 levels).
constexpr int maxLintDepth = 400;
struct LintDepth {
    LintContext& c;
    explicit LintDepth(LintContext& context) : c(context) { ++c.depth; }
    ~LintDepth() { --c.depth; }
    bool tooDeep() const { return c.depth > maxLintDepth; }
};

// One of the nine keywords (a word that the lexer gives as a keyword).
bool isKeyword(const ScanToken& t);

// The parts, in the order lintScript runs them.
void lintTokens(LintContext& c);      // traps in single tokens: operators, numbers, glued braces
void lintOutline(LintContext& c);     // functions and globals of the outer level
void lintBodies(LintContext& c);      // every function's statements
void lintBlankLines(LintContext& c);  // blank lines against the rules the walk set

// The statement walk's entry into expressions: returns the index after the
// expression that starts at token i.
size_t lintExpression(LintContext& c, size_t i);
// The same for the whole expression of a statement, which tells whether a
// call at its start is used for its value.
size_t lintStatementExpression(LintContext& c, size_t i);

// The index after the "]" that closes the "[" at `open` of the array `name`,
// whose length is given (-1: unknown), with the index read as an expression;
// a number past the length is a finding.
size_t lintIndex(LintContext& c, size_t open, const std::string& name, long long length);
// A finding for an array's size given by a number outside what vok allows.
void checkArraySize(LintContext& c, const ScanToken& size, const std::string& name);

// "; did you mean 'y'?" when a known name is near `name`, else empty.
std::string nearestNameHint(LintContext& c, const std::string& name);
// A warning when a variable's name is that of a built-in or a function.
void checkVariableName(LintContext& c, const ScanToken& name);
// Every name a script may mean here: built-ins, functions, globals, the walk's locals.
std::vector<std::string> knownNames(const LintContext& c);
