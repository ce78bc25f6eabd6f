// dev/diagnostics.h: a problem of a script as vok-dev reports it, in the form
// that editors and build tools read: "path:line:column: error: message".
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Diagnostic {
    bool isError;            // else a warning
    std::string path;        // as the user named the file
    int line;                // counted from 1
    int column;              // counted from 1, in bytes
    std::string message;     // plain English: what is wrong and what to do
    std::string sourceLine;  // that line of the script, without its line end
    std::string report;      // errors: the exact report vok prints for it; warnings: empty
};

// "path:line:column: error: message" (or "warning:"), then the source line, a
// caret under the column, then for an error: vok reports this as "<report>",
// the report without the line end it starts with and its other bytes written
// as in a C string literal (a line end as \n), so that it stays on one line.
// The path, the message and the source line have their control bytes written
// as \x0b and the like (a TAB stays), so that no byte of a file or its name
// moves the terminal's cursor or starts a line that looks like a finding.
std::string formatDiagnostic(const Diagnostic& d);
// The bytes with those escapes: every byte below 32 but TAB, DEL, and the
// UTF-8 forms of the C1 controls (U+0080 to U+009F), which some terminals obey.
std::string escapeControlBytes(std::string_view bytes);

struct TextLines;
// A diagnostic at the byte `offset` of the text of `lines`.
Diagnostic diagnosticAt(bool isError, const std::string& path, const TextLines& lines, size_t offset,
                        std::string message, std::string report = "");

// The candidate nearest to `name` by edit distance, if it is near enough to be
// a likely misspelling; else empty.
std::string nearestName(const std::string& name, const std::vector<std::string>& candidates);
