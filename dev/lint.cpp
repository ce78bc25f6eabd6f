#include "dev/lint.h"

#include <algorithm>

#include "dev/builtin_shapes.h"
#include "dev/diagnostics.h"
#include "dev/lint_context.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"

// An index past the end gives the last token, so the walk can look one or two tokens ahead without
// a bounds test. The list must hold at least one token.
const ScanToken& LintContext::at(size_t i) const {
    return i < tokens.size() ? tokens[i] : tokens.back();
}

// A message that names the report of vok in quotes names the error it stands for.
void LintContext::warn(size_t offset, std::string message) {
    LintFinding finding{offset, std::move(message)};
    // The loop does not stop at a match: if a message quotes two reports, the higher code wins.
    // With none quoted, errorCode stays -1.
    for (int code = 0; code < errorMessageCount; ++code)
        if (finding.message.find("\"" + std::string(errorMessages[code]) + "\"") != std::string::npos) finding.errorCode = code;
    findings.push_back(std::move(finding));
}

void LintContext::allowBlank(size_t i, int allowed, const char* effect) {
    if (i < blankRules.size()) blankRules[i] = BlankRule{allowed, effect};
}

const LintFunction* LintContext::function(const std::string& name) const {
    auto found = functionIndex.find(name);
    return found == functionIndex.end() ? nullptr : &functions[found->second];
}

bool LintContext::isVariable(const std::string& name) const { return variables.count(name) > 0; }

void LintContext::declareLocal(const std::string& name) {
    locals.push_back(name);
    variables.insert(name);
    arrays.erase(name);
}

bool LintContext::tokenFindingIn(size_t from, size_t to) const {
    // The binary search needs tokenFindings in ascending order. With findings at 4 and 20, the
    // range [5, 20) holds none and [5, 21) holds one.
    auto found = std::lower_bound(tokenFindings.begin(), tokenFindings.end(), from);
    return found != tokenFindings.end() && *found < to;
}

bool isKeyword(const ScanToken& t) {
    if (t.kind != ScanKind::Word) return false;
    const KeywordList keywords = keywordTable();
    for (size_t i = 0; i < keywords.count; ++i)
        if (t.text == keywords.entries[i].name) return true;
    return false;
}

std::vector<std::string> knownNames(const LintContext& c) {
    std::vector<std::string> names;
    for (const BuiltinShape* shape = builtinShapes; shape->name; ++shape) names.push_back(shape->name);
    for (const BuiltinShape* shape = extendedBuiltinShapes; shape->name; ++shape) names.push_back(shape->name);
    for (const LintFunction& f : c.functions) names.push_back(f.name);
    names.insert(names.end(), c.locals.begin(), c.locals.end());
    names.insert(names.end(), c.globals.begin(), c.globals.end());
    return names;
}

std::string nearestNameHint(LintContext& c, const std::string& name) {
    // A search that finds nothing near uses up the budget too, which bounds the time one script
    // can cost.
    if (c.hintsLeft <= 0) return "";
    --c.hintsLeft;
    std::string nearest = nearestName(name, knownNames(c));
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

void checkVariableName(LintContext& c, const ScanToken& name) {
    if (builtinShape(name.text) || c.function(name.text))
        c.warn(name.start, "the variable '" + name.text + "' has the name of a " +
                               (builtinShape(name.text) ? "built-in" : "function") + ": reading '" + name.text +
                               "' calls it instead, so the variable cannot be read; choose another name");
}

namespace {

void startContext(LintContext& c, std::string_view text) {
    c.text = readableText(text);
    c.tokens = scanScript(c.text);
    c.blankRules.assign(c.tokens.size(), BlankRule{});
    c.inFunction.assign(c.tokens.size(), false);
}

}  // namespace

std::vector<std::string> declaredNames(std::string_view text) {
    LintContext c;
    startContext(c, text);
    lintOutline(c);
    lintBodies(c);
    std::vector<std::string> names;
    for (const LintFunction& f : c.functions) names.push_back(f.name);
    names.insert(names.end(), c.globals.begin(), c.globals.end());
    names.insert(names.end(), c.allLocals.begin(), c.allLocals.end());
    return names;
}

std::vector<LintFinding> lintScript(std::string_view text) {
    LintContext c;
    startContext(c, text);
    lintTokens(c);
    // This has to come before lintOutline: until then findings holds token findings alone.
    for (const LintFinding& finding : c.findings) c.tokenFindings.push_back(finding.offset);
    lintOutline(c);
    lintBodies(c);
    lintBlankLines(c);
    // In the order of the text; of two findings at one byte the first part's
    // is kept, and the token checks come before the walk's guesses.
    std::stable_sort(c.findings.begin(), c.findings.end(),
                     [](const LintFinding& a, const LintFinding& b) { return a.offset < b.offset; });
    // Comparing with the last one kept is enough, since the sort has put equal offsets side by
    // side: 5, 5, 9 becomes 5, 9.
    std::vector<LintFinding> findings;
    for (LintFinding& finding : c.findings)
        if (findings.empty() || findings.back().offset != finding.offset) findings.push_back(std::move(finding));
    return findings;
}
