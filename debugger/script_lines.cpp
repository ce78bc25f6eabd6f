#include "debugger/script_lines.h"

#include <algorithm>

namespace {

bool isControlWord(const ScanToken& token) { return token.is("if") || token.is("while") || token.is("for"); }

}  // namespace

// A statement begins with a word at the outer level of a function body's
// parentheses, after a ";", a brace, an "else", a "do" or the ")" that closes
// the condition of an if, while or for. An "else" begins none (the runner
// passes over it with its block), nor the "while" after a do's block.
StatementLines findStatementLines(std::string_view script) {
    StatementLines lines;
    lines.text = std::string(readableText(script));
    const TextLines places(lines.text);
    lines.lineStarts = places.starts;
    lines.firstStatement.assign(lines.lineStarts.size() + 1, noStatement);
    const std::vector<ScanToken> tokens = scanScript(lines.text);
    int braceDepth = 0;
    int parenDepth = 0;
    int headerParen = -1;  // the depth at which an if's, while's or for's condition closes, or -1
    bool afterControlWord = false;
    bool statementMayBegin = false;
    std::vector<bool> doBlocks;  // for each open brace: whether a do opened it
    bool afterDoBlock = false;
    bool afterDo = false;
    for (const ScanToken& token : tokens) {
        const bool wasAfterDoBlock = afterDoBlock;
        afterDoBlock = false;
        if (token.kind == ScanKind::Word && braceDepth > 0 && parenDepth == 0 && statementMayBegin &&
            !token.is("else") && !(wasAfterDoBlock && token.is("while"))) {
            const int line = lineOfOffset(lines, token.start);
            if (lines.firstStatement[line] == noStatement) lines.firstStatement[line] = token.start;
        }
        const bool controlWord = token.kind == ScanKind::Word && isControlWord(token);
        statementMayBegin = false;
        if (token.is("(")) {
            if (afterControlWord && headerParen < 0) headerParen = parenDepth;
            ++parenDepth;
        } else if (token.is(")")) {
            if (parenDepth > 0) --parenDepth;
            if (parenDepth == headerParen) {
                headerParen = -1;
                statementMayBegin = true;
            }
        } else if (token.is("{")) {
            doBlocks.push_back(afterDo);
            ++braceDepth;
            statementMayBegin = true;
        } else if (token.is("}")) {
            if (braceDepth > 0) --braceDepth;
            if (!doBlocks.empty()) {
                afterDoBlock = doBlocks.back();
                doBlocks.pop_back();
            }
            if (braceDepth == 0) parenDepth = 0, headerParen = -1;
            statementMayBegin = true;
        } else if (token.is(";")) {
            statementMayBegin = parenDepth == 0;
        } else if (token.is("else") || token.is("do")) {
            statementMayBegin = true;
        }
        afterDo = token.is("do");
        afterControlWord = controlWord;
    }
    return lines;
}

int lineOfOffset(const StatementLines& lines, size_t offset) {
    return static_cast<int>(std::upper_bound(lines.lineStarts.begin(), lines.lineStarts.end(), offset) -
                            lines.lineStarts.begin());
}

int columnOfOffset(const StatementLines& lines, size_t offset) {
    const int line = lineOfOffset(lines, offset);
    return static_cast<int>(offset - lines.lineStarts[static_cast<size_t>(line) - 1]) + 1;
}

int breakpointLine(const StatementLines& lines, int line) {
    for (size_t at = static_cast<size_t>(std::max(line, 1)); at < lines.firstStatement.size(); ++at)
        if (lines.firstStatement[at] != noStatement) return static_cast<int>(at);
    return 0;
}
