#include "dev/check.h"

#include "dev/builtin_shapes.h"
#include "dev/captured_output.h"
#include "dev/explain.h"
#include "dev/lint.h"
#include "dev/script_scan.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/state.h"

namespace {

// The report vok prints for error `code` met at `position` of `text`, made by
// the interpreter's own reportError on a copy of the text.
std::string reportFor(const std::string& text, int code, size_t position) {
    LexerState& lexer = interp.lexer;
    lexer.programStart = text.c_str();
    lexer.programEnd = text.c_str() + text.size();
    lexer.programPos = text.c_str() + std::min(position, text.size());
    capturedOutputOf([code] {
        try {
            reportError(code);
        } catch (const ScriptError&) {
        }
    });
    std::string report = interp.lastError.text;
    lexer = LexerState{};
    interp.lastError = ErrorReport{};
    return report;
}

// A new interpreter as vok starts it, with the built-ins its program installed.
void resetKeepingBuiltins() {
    BuiltinIndex builtins = interp.builtins;
    resetInterpreter();
    interp.builtins = builtins;
}

bool loadsQuietly(std::string_view text) {
    bool loaded = false;
    capturedOutputOf([&] { loaded = loadScriptText(text); });
    return loaded;
}

// The diagnostic of the error the interpreter reported last; `offset` gets the
// byte it is placed at.
Diagnostic lastErrorDiagnostic(const std::string& path, const TextLines& lines,
                               const std::vector<LintFinding>& findings, size_t& offset) {
    const ErrorReport& error = interp.lastError;
    Explanation explanation = explainError(lines.text, error.code, error.position, findings);
    offset = explanation.offset;
    return diagnosticAt(true, path, lines, explanation.offset, explanation.message, error.text);
}

size_t firstMention(std::string_view text, std::string_view name) {
    size_t at = text.find(name);
    return at == std::string_view::npos ? 0 : at;
}

// The first argument that names `name` as the function of a built-in (a
// timer's, a key's, a click's), or the first pausetimer call when `name` is
// empty; npos when there is none.
size_t whereFunctionIsNamed(const std::vector<ScanToken>& tokens, const std::string& name) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const BuiltinShape* shape = tokens[i].kind == ScanKind::Word ? builtinShape(tokens[i].text) : nullptr;
        if (!shape || !tokens[i + 1].is("(")) continue;
        if (name.empty()) {
            if (tokens[i].text == "pausetimer") return tokens[i].start;
            continue;
        }
        size_t argument = 0;
        int depth = 0;
        bool atArgumentStart = true;
        for (size_t j = i + 2; j < tokens.size() && shape->arguments[argument]; ++j) {
            const ScanToken& t = tokens[j];
            const char letter = shape->arguments[argument];
            if (atArgumentStart && (letter == 'f' || letter == 'g') && t.text == name &&
                (t.kind == ScanKind::Word || t.kind == ScanKind::String))
                return t.start;
            atArgumentStart = false;
            if (t.is("(")) ++depth;
            if (t.is(")") && depth-- == 0) break;
            if (t.is(",") && depth == 0) {
                ++argument;
                atArgumentStart = true;
            }
            if (t.is(";") || t.kind == ScanKind::Brace) break;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<Diagnostic> checkScript(const std::string& path, std::string_view text) {
    std::vector<LintFinding> findings = lintScript(text);
    // Each report counts the lines up to its place: for a text full of faults
    // the first ones are enough.
    constexpr int reportsShown = 100;
    std::string readable(readableText(text));
    std::vector<std::string> reports;
    int reportsLeft = reportsShown;
    for (const LintFinding& f : findings)
        reports.push_back(f.stopsWhenRun && reportsLeft-- > 0 ? reportFor(readable, f.errorCode, f.reportAt) : "");

    resetKeepingBuiltins();
    TextLines lines(readableText(text));
    std::vector<Diagnostic> diagnostics;
    size_t loadErrorAt = std::string_view::npos;
    if (!loadsQuietly(text)) {
        diagnostics.push_back(lastErrorDiagnostic(path, lines, findings, loadErrorAt));
    } else if (!findFunctionStart("main")) {
        diagnostics.push_back(diagnosticAt(true, path, lines, firstMention(text, "main"),
                                           "there is no function main(): vok starts the level by calling it; write "
                                           "'int main() { ... }'",
                                           "main() not found!\n"));
    }
    for (size_t i = 0; i < findings.size(); ++i) {
        const LintFinding& f = findings[i];
        if (f.offset == loadErrorAt) continue;
        diagnostics.push_back(diagnosticAt(f.stopsWhenRun, path, lines, f.offset, f.message, reports[i]));
    }
    return diagnostics;
}

Diagnostic diagnoseLastError(const std::string& path, std::string_view text) {
    size_t offset = 0;
    return lastErrorDiagnostic(path, TextLines(readableText(text)), lintScript(text), offset);
}

Diagnostic diagnoseMissingFunction(const std::string& path, std::string_view text, const std::string& name) {
    const std::string report = name + "() not found!\n";
    const std::string message =
        name.empty() ? "a timer with no function fired: pausetimer on a timer that is gone (a one-shot that "
                       "fired, a deleted one) makes a new one with no function, which runs once it is resumed"
                     : "there is no function " + name + "(): a timer, key or click calls it by that name; write 'int " +
                           name + "() { ... }' or name a function of this script";
    const TextLines lines(readableText(text));
    const size_t at = whereFunctionIsNamed(scanScript(lines.text), name);
    if (at == std::string_view::npos) return Diagnostic{true, path, 0, 0, message, "", report};
    return diagnosticAt(true, path, lines, at, message, report);
}
