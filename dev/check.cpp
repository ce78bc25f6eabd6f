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
        const BuiltinShape* shape = tokens[i].kind == ScanKind::Word ? builtinShape(tokens[i].text()) : nullptr;
        if (!shape || !tokens[i + 1].is("(")) continue;
        if (name.empty()) {
            if (tokens[i].text() == "pausetimer") return tokens[i].start;
            continue;
        }
        size_t argument = 0;
        int depth = 0;
        bool atArgumentStart = true;
        for (size_t j = i + 2; j < tokens.size() && shape->arguments[argument]; ++j) {
            const ScanToken& t = tokens[j];
            const char letter = shape->arguments[argument];
            if (atArgumentStart && (letter == 'f' || letter == 'g') && t.text() == name &&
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

bool endsStatement(const ScanToken& t) { return t.is(";") || t.kind == ScanKind::Brace; }

// The first token at or after `position`'s statement before the one that
// holds it: the statement vok read before the one it stopped in.
size_t previousStatementStart(const std::vector<ScanToken>& tokens, size_t position) {
    size_t k = 0;
    while (k + 1 < tokens.size() && tokens[k + 1].start < position) ++k;
    for (int boundaries = 0; k > 0; --k) {
        if (endsStatement(tokens[k - 1]) && ++boundaries == 2) break;
    }
    return tokens.empty() ? 0 : tokens[k].start;
}

// A function's header at token k: int or char, a name and "(", after the "}"
// of the function before it or at the start.
bool isHeader(const std::vector<ScanToken>& tokens, size_t k) {
    return (tokens[k].is("int") || tokens[k].is("char")) && k + 2 < tokens.size() && tokens[k + 2].is("(") &&
           (k == 0 || tokens[k - 1].kind == ScanKind::Brace);
}

// When the error stopped in a function's header, which a run reaches only
// past the end of the function before it: where that function starts; else
// npos.
size_t functionBefore(const std::vector<ScanToken>& tokens, size_t position) {
    size_t k = 0;
    while (k + 1 < tokens.size() && tokens[k + 1].start < position) ++k;
    while (k > 0 && !isHeader(tokens, k)) {
        if (endsStatement(tokens[k])) return std::string_view::npos;
        --k;
    }
    if (!isHeader(tokens, k)) return std::string_view::npos;
    for (size_t j = k; j-- > 0;)
        if (isHeader(tokens, j)) return tokens[j].start;
    return 0;
}

// The finding of check that most likely made the run stop at `position`: one
// in the statement before it or on to the end of its line (an error first), or,
// when the run stopped at a function's header, the last one of the function
// before it (an 'else if', say, whose skip ran out of that function).
const LintFinding* likelyCause(std::string_view text, const std::vector<ScanToken>& tokens,
                               const std::vector<LintFinding>& findings, size_t position) {
    const size_t previousFunction = functionBefore(tokens, position);
    if (previousFunction != std::string_view::npos) {
        const LintFinding* last = nullptr;
        for (const LintFinding& f : findings)
            if (f.offset >= previousFunction && f.offset < position) last = &f;
        if (last) return last;
    }
    const size_t from = previousStatementStart(tokens, position);
    const size_t lineEnd = std::min(text.find_first_of("\r\n", position), text.size());
    const LintFinding* warning = nullptr;
    for (const LintFinding& f : findings) {
        if (f.offset < from || f.offset > lineEnd) continue;
        if (f.isError()) return &f;
        if (!warning) warning = &f;
    }
    return warning;
}

}  // namespace

std::vector<Diagnostic> checkScript(const std::string& path, std::string_view text, LintCounts* counts) {
    // The loaded script the interpreter may hold is no longer needed, and the
    // lint is the part that takes the most memory.
    resetKeepingBuiltins();
    LintCounts found;
    // More than are shown: the load error's explanation looks among them.
    const std::vector<LintFinding> findings = lintScript(text, 10 * shownDiagnostics, &found);
    std::vector<std::string> reports;
    {
        std::string readable(readableText(text));
        for (size_t i = 0; i < findings.size(); ++i) {
            const LintFinding& f = findings[i];
            reports.push_back(f.stopsWhenRun && i < shownDiagnostics ? reportFor(readable, f.errorCode, f.reportAt) : "");
        }
    }

    resetKeepingBuiltins();
    TextLines lines(readableText(text));
    std::vector<Diagnostic> diagnostics;
    size_t loadErrorAt = std::string_view::npos;
    if (!loadsQuietly(text)) {
        diagnostics.push_back(lastErrorDiagnostic(path, lines, findings, loadErrorAt));
        ++found.errors;
    } else if (!findFunctionStart("main")) {
        diagnostics.push_back(diagnosticAt(true, path, lines, firstMention(text, "main"),
                                           "there is no function main(): vok starts the level by calling it; write "
                                           "'int main() { ... }'",
                                           "main() not found!\n"));
        ++found.errors;
    }
    for (size_t i = 0; i < findings.size(); ++i) {
        const LintFinding& f = findings[i];
        if (f.offset == loadErrorAt) {
            --(f.isError() ? found.errors : found.warnings);  // the load error stands for it
            continue;
        }
        if (diagnostics.size() < shownDiagnostics)
            diagnostics.push_back(diagnosticAt(f.isError(), path, lines, f.offset, f.message, reports[i]));
    }
    if (counts) *counts = found;
    return diagnostics;
}

std::string moreProblemsLine(const std::string& path, size_t shown, const LintCounts& counts) {
    const size_t all = counts.errors + counts.warnings;
    if (all <= shown) return "";
    return escapeControlBytes(path) + ": " + std::to_string(all - shown) + " more problems not shown (" +
           std::to_string(counts.errors) + " errors and " + std::to_string(counts.warnings) +
           " warnings in all)\n";
}

Diagnostic diagnoseLastError(const std::string& path, std::string_view text) {
    size_t offset = 0;
    const TextLines lines(readableText(text));
    const std::vector<LintFinding> findings = lintScript(text, 10 * shownDiagnostics);
    Diagnostic error = lastErrorDiagnostic(path, lines, findings, offset);
    const LintFinding* cause = likelyCause(lines.text, scanScript(lines.text).tokens, findings, interp.lastError.position);
    if (cause && cause->message != error.message) {
        const TextPlace place = lines.placeOf(cause->offset);
        error.causeMessage = cause->message;
        error.causeLine = place.line;
        error.causeColumn = place.column;
    }
    return error;
}

Diagnostic diagnoseMissingFunction(const std::string& path, std::string_view text, const std::string& name) {
    const std::string report = name + "() not found!\n";
    const std::string message =
        name.empty() ? "a timer with no function fired: pausetimer on a timer that is gone (a one-shot that "
                       "fired, a deleted one) makes a new one with no function, which runs once it is resumed"
                     : "there is no function " + name + "(): a timer, key or click calls it by that name; write 'int " +
                           name + "() { ... }' or name a function of this script";
    const TextLines lines(readableText(text));
    const size_t at = whereFunctionIsNamed(scanScript(lines.text).tokens, name);
    if (at == std::string_view::npos) return Diagnostic{true, path, 0, 0, message, "", report};
    return diagnosticAt(true, path, lines, at, message, report);
}
