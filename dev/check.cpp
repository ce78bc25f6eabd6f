#include "dev/check.h"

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
