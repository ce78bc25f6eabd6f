#include "dev/lint.h"

#include <algorithm>

#include "dev/builtin_shapes.h"
#include "dev/diagnostics.h"
#include "dev/lint_context.h"

const ScanToken& LintContext::at(size_t i) const {
    return i < tokens.size() ? tokens[i] : tokens.back();
}

void LintContext::warn(size_t offset, std::string message) { findings.push_back(LintFinding{offset, std::move(message)}); }

void LintContext::allowBlank(size_t i, int allowed, const char* effect) {
    if (i < blankRules.size()) blankRules[i] = BlankRule{allowed, effect};
}

const LintFunction* LintContext::function(const std::string& name) const {
    for (const LintFunction& f : functions)
        if (f.name == name) return &f;
    return nullptr;
}

bool LintContext::isVariable(const std::string& name) const {
    return std::find(locals.begin(), locals.end(), name) != locals.end() ||
           std::find(globals.begin(), globals.end(), name) != globals.end();
}

bool isKeyword(const ScanToken& t) {
    if (t.kind != ScanKind::Word) return false;
    for (const char* word : {"if", "else", "for", "do", "while", "char", "int", "return", "end"})
        if (t.text == word) return true;
    return false;
}

std::vector<std::string> knownNames(const LintContext& c) {
    std::vector<std::string> names;
    for (const BuiltinShape* shape = builtinShapes; shape->name; ++shape) names.push_back(shape->name);
    for (const LintFunction& f : c.functions) names.push_back(f.name);
    names.insert(names.end(), c.locals.begin(), c.locals.end());
    names.insert(names.end(), c.globals.begin(), c.globals.end());
    return names;
}

std::string nearestNameHint(const LintContext& c, const std::string& name) {
    std::string nearest = nearestName(name, knownNames(c));
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

void checkVariableName(LintContext& c, const ScanToken& name) {
    if (builtinShape(name.text) || c.function(name.text))
        c.warn(name.start, "the variable '" + name.text + "' has the name of a " +
                               (builtinShape(name.text) ? "built-in" : "function") + ": reading '" + name.text +
                               "' calls it instead, so the variable cannot be read; choose another name");
}

std::vector<LintFinding> lintScript(std::string_view text) {
    LintContext c;
    c.text = readableText(text);
    c.tokens = scanScript(c.text);
    c.blankRules.assign(c.tokens.size(), BlankRule{});
    c.inFunction.assign(c.tokens.size(), false);
    lintTokens(c);
    lintOutline(c);
    lintBodies(c);
    lintBlankLines(c);
    // In the order of the text; of two findings at one byte the first part's
    // is kept, and the token checks come before the walk's guesses.
    std::stable_sort(c.findings.begin(), c.findings.end(),
                     [](const LintFinding& a, const LintFinding& b) { return a.offset < b.offset; });
    std::vector<LintFinding> findings;
    for (LintFinding& finding : c.findings)
        if (findings.empty() || findings.back().offset != finding.offset) findings.push_back(std::move(finding));
    return findings;
}
