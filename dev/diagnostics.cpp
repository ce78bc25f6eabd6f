#include "dev/diagnostics.h"

#include <algorithm>
#include <cstdio>

#include "dev/script_scan.h"

namespace {

void appendHex(std::string& out, unsigned char c) {
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", c);
    out += code;
}

bool isControl(unsigned char c) { return (c < 32 && c != '\t') || c == 127; }

// The UTF-8 form of a C1 control starts at `at`: 0xc2 and a byte 0x80 to 0x9f.
bool isC1Control(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) == 0xc2 && at + 1 < bytes.size() &&
           static_cast<unsigned char>(bytes[at + 1]) >= 0x80 && static_cast<unsigned char>(bytes[at + 1]) <= 0x9f;
}

std::string escapedReport(std::string_view report) {
    if (!report.empty() && report.front() == '\n') report.remove_prefix(1);
    std::string out;
    for (unsigned char c : report) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') (out += '\\') += static_cast<char>(c);
        else if (c < 32 || c == 127) appendHex(out, c);
        else out += static_cast<char>(c);
    }
    return escapeControlBytes(out);
}

// The caret goes under the byte as escapeControlBytes shows the line; a TAB
// before it stays a TAB, so that it lines up however wide the terminal shows
// TABs.
std::string caretLine(const std::string& sourceLine, int column) {
    std::string line;
    const size_t end = std::min(sourceLine.size(), static_cast<size_t>(std::max(column - 1, 0)));
    for (size_t i = 0; i < end; ++i) {
        if (sourceLine[i] == '\t') line += '\t';
        else if (isControl(static_cast<unsigned char>(sourceLine[i])) || isC1Control(sourceLine, i) ||
                 (i > 0 && isC1Control(sourceLine, i - 1)))
            line += "    ";
        else line += ' ';
    }
    for (int i = static_cast<int>(end); i + 1 < column; ++i) line += ' ';
    return line + "^";
}

// Edits that turn one name into the other: a byte added, removed, changed, or
// two neighbours swapped.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string escapeControlBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (isControl(c)) {
            appendHex(out, c);
        } else if (isC1Control(bytes, i)) {
            appendHex(out, c);
            appendHex(out, static_cast<unsigned char>(bytes[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string formatDiagnostic(const Diagnostic& d) {
    std::string out = escapeControlBytes(d.path) + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) +
                      ": " + (d.isError ? "error: " : "warning: ") + escapeControlBytes(d.message) + "\n";
    out += escapeControlBytes(d.sourceLine) + "\n" + caretLine(d.sourceLine, d.column) + "\n";
    if (d.isError && !d.report.empty()) out += "vok reports this as \"" + escapedReport(d.report) + "\"\n";
    return out;
}

Diagnostic diagnosticAt(bool isError, const std::string& path, const TextLines& lines, size_t offset,
                        std::string message, std::string report) {
    TextPlace place = lines.placeOf(offset);
    return Diagnostic{isError, path, place.line, place.column, std::move(message), place.sourceLine, std::move(report)};
}

std::string nearestName(const std::string& name, const std::vector<std::string>& candidates) {
    // Names are short: a third of the name, at least one, is a slip of the
    // fingers; more is another name.
    size_t allowed = std::max<size_t>(1, name.size() / 3);
    if (name.size() > 40) return "";  // longer than any name can be
    std::string best;
    size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        if (candidate == name || candidate.empty()) continue;
        size_t longer = std::max(candidate.size(), name.size()), shorter = std::min(candidate.size(), name.size());
        if (longer - shorter > allowed) continue;  // the distance is at least that
        size_t distance = editDistance(name, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
