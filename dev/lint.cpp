#include "dev/lint.h"

#include <algorithm>

#include "dev/builtin_shapes.h"
#include "dev/diagnostics.h"
#include "dev/lint_context.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"

const ScanToken& LintContext::at(size_t i) const {
    return i < tokens.size() ? tokens[i] : tokens.back();
}

static bool madeEarlier(const std::pair<size_t, LintFinding>& a, const std::pair<size_t, LintFinding>& b) {
    return a.second.offset != b.second.offset ? a.second.offset < b.second.offset : a.first < b.first;
}

void LintContext::add(LintFinding finding) {
    if (inTokenPass) tokenFindings.push_back(finding.offset);
    everyFinding.push_back(static_cast<uint32_t>(finding.offset << 1 | (finding.isError() ? 1 : 0)));
    const size_t order = findingCount++;
    if (keep == 0 || (kept.size() == keep && !(finding.offset < kept.front().second.offset))) return;
    kept.emplace_back(order, std::move(finding));
    std::push_heap(kept.begin(), kept.end(), madeEarlier);
    if (kept.size() > keep) {
        std::pop_heap(kept.begin(), kept.end(), madeEarlier);
        kept.pop_back();
    }
}

// A message that names the report of vok in quotes names the error it stands for.
static LintFinding findingWithCode(size_t offset, std::string message) {
    LintFinding finding{offset, std::move(message)};
    for (int code = 0; code < errorMessageCount; ++code)
        if (finding.message.find("\"" + std::string(errorMessages[code]) + "\"") != std::string::npos) finding.errorCode = code;
    return finding;
}

void LintContext::warn(size_t offset, std::string message) { add(findingWithCode(offset, std::move(message))); }

void LintContext::allowBlank(size_t i, int allowed, const char* effect) {
    if (i < tokens.size() && tokens[i].blankLines > 0) blankRules[i] = BlankRule{allowed, effect};
}

BlankRule LintContext::blankRule(size_t i) const {
    auto found = blankRules.find(i);
    return found == blankRules.end() ? BlankRule{} : found->second;
}

const LintFunction* LintContext::function(const std::string& name) const {
    auto found = functionIndex.find(name);
    return found == functionIndex.end() ? nullptr : &functions[found->second];
}

void LintContext::fail(size_t offset, std::string message) {
    LintFinding finding = findingWithCode(offset, std::move(message));
    finding.certain = true;
    add(std::move(finding));
}

bool LintContext::isVariable(const std::string& name) const { return variables.count(name) > 0; }

void LintContext::declareLocal(const std::string& name) {
    locals.push_back(name);
    variables.insert(name);
}

bool LintContext::tokenFindingIn(size_t from, size_t to) const {
    auto found = std::lower_bound(tokenFindings.begin(), tokenFindings.end(), from);
    return found != tokenFindings.end() && *found < to;
}

bool isKeyword(const ScanToken& t) {
    if (t.kind != ScanKind::Word) return false;
    const KeywordList keywords = keywordTable();
    for (size_t i = 0; i < keywords.count; ++i)
        if (t.text() == keywords.entries[i].name) return true;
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
    if (c.hintsLeft <= 0) return "";
    --c.hintsLeft;
    std::string nearest = nearestName(name, knownNames(c));
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

void checkVariableName(LintContext& c, const ScanToken& name) {
    if (builtinShape(name.text()) || c.function(name.text()))
        c.warn(name.start, "the variable '" + name.text() + "' has the name of a " +
                               (builtinShape(name.text()) ? "built-in" : "function") + ": reading '" + name.text() +
                               "' calls it instead, so the variable cannot be read; choose another name");
    else if (extendedBuiltinShape(name.text()))
        c.warn(name.start, "the variable '" + name.text() + "' has the name of the built-in " + name.text() +
                               "(): while the variable exists, '" + name.text() +
                               "(...)' reads it instead of calling the built-in; choose another name");
}

namespace {

void startContext(LintContext& c, std::string_view text) {
    c.text = readableText(text);
    ScannedScript scanned = scanScript(c.text);
    c.lowerCase = std::move(scanned.lowerCase);
    c.tokens = std::move(scanned.tokens);
    c.inFunction.assign(c.tokens.size(), false);
}

}  // namespace

std::vector<std::string> declaredNames(std::string_view text) {
    LintContext c;
    c.keep = 0;
    startContext(c, text);
    lintOutline(c);
    lintBodies(c);
    std::vector<std::string> names;
    for (const LintFunction& f : c.functions) names.push_back(f.name);
    names.insert(names.end(), c.globals.begin(), c.globals.end());
    names.insert(names.end(), c.allLocals.begin(), c.allLocals.end());
    return names;
}

std::vector<LintFinding> lintScript(std::string_view text, size_t kept, LintCounts* counts) {
    LintContext c;
    c.keep = kept;
    startContext(c, text);
    c.inTokenPass = true;
    lintTokens(c);
    c.inTokenPass = false;
    splitGluedBraces(c);
    lintOutline(c);
    lintBodies(c);
    lintBlankLines(c);
    // In the order of the text; of two findings at one byte the first part's
    // is kept, and the token checks come before the walk's guesses.
    std::sort(c.kept.begin(), c.kept.end(), madeEarlier);
    std::vector<LintFinding> findings;
    for (auto& [order, finding] : c.kept)
        if (findings.empty() || findings.back().offset != finding.offset) findings.push_back(std::move(finding));
    if (counts) {
        std::stable_sort(c.everyFinding.begin(), c.everyFinding.end(),
                         [](uint32_t a, uint32_t b) { return a >> 1 < b >> 1; });
        *counts = LintCounts{};
        for (size_t i = 0; i < c.everyFinding.size(); ++i)
            if (i == 0 || c.everyFinding[i] >> 1 != c.everyFinding[i - 1] >> 1)
                ++(c.everyFinding[i] & 1 ? counts->errors : counts->warnings);
    }
    return findings;
}
