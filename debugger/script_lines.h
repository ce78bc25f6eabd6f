// debugger/script_lines.h: where a script's statements begin, by line, as the
// statement runner meets them: the first token of each statement of a
// function body. A breakpoint stands at the first statement of its line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dev/script_scan.h"

constexpr size_t noStatement = static_cast<size_t>(-1);

struct StatementLines {
    std::string text;                     // the script, up to where the interpreter reads it
    std::vector<size_t> lineStarts;       // the offset where each line begins
    std::vector<size_t> firstStatement;   // per line from 1 (index 0 unused): its first statement's offset, or noStatement
};

StatementLines findStatementLines(std::string_view script);
// The line, from 1, of the byte at `offset`.
int lineOfOffset(const StatementLines& lines, size_t offset);
// The column, from 1, in bytes.
int columnOfOffset(const StatementLines& lines, size_t offset);
// Where a breakpoint asked for at `line` stands: that line when a statement
// begins in it, else the next line where one does; 0 for none.
int breakpointLine(const StatementLines& lines, int line);
