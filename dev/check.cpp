#include "dev/check.h"

#include "dev/captured_output.h"
#include "dev/explain.h"
#include "dev/lint.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/state.h"

namespace {

// The report vok prints for error `code` met at `position` of `text`, made by
// the interpreter's own reportError on a copy of the text.
std::string reportFor(std::string_view text, int code, size_t position) {
    std::string copy(text);
    LexerState& lexer = interp.lexer;
    lexer.programStart = copy.c_str();
    lexer.programEnd = copy.c_str() + copy.size();
    lexer.programPos = copy.c_str() + std::min(position, copy.size());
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

Diagnostic errorDiagnostic(const std::string& path, std::string_view text, const ErrorReport& error,
                           const std::vector<LintFinding>& findings) {
    Explanation explanation = explainError(text, error.code, error.position, findings);
    return diagnosticAt(true, path, text, explanation.offset, explanation.message, error.text);
}

size_t firstMention(std::string_view text, std::string_view name) {
    size_t at = text.find(name);
    return at == std::string_view::npos ? 0 : at;
}

}  // namespace

std::vector<Diagnostic> checkScript(const std::string& path, std::string_view text) {
    std::vector<LintFinding> findings = lintScript(text);
    std::vector<std::string> reports;
    for (const LintFinding& f : findings) reports.push_back(f.stopsWhenRun ? reportFor(text, f.errorCode, f.reportAt) : "");

    resetKeepingBuiltins();
    std::vector<Diagnostic> diagnostics;
    size_t loadErrorAt = std::string_view::npos;
    if (!loadsQuietly(text)) {
        Diagnostic error = errorDiagnostic(path, text, interp.lastError, findings);
        loadErrorAt = explainError(text, interp.lastError.code, interp.lastError.position, findings).offset;
        diagnostics.push_back(error);
    } else if (!findFunctionStart("main")) {
        diagnostics.push_back(diagnosticAt(true, path, text, firstMention(text, "main"),
                                           "there is no function main(): vok starts the level by calling it; write "
                                           "'int main() { ... }'",
                                           "main() not found!\n"));
    }
    for (size_t i = 0; i < findings.size(); ++i) {
        const LintFinding& f = findings[i];
        if (f.offset == loadErrorAt) continue;
        diagnostics.push_back(diagnosticAt(f.stopsWhenRun, path, text, f.offset, f.message, reports[i]));
    }
    return diagnostics;
}

Diagnostic diagnoseLastError(const std::string& path, std::string_view text) {
    return errorDiagnostic(path, text, interp.lastError, lintScript(text));
}
