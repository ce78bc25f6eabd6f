#include "interpreter/balanced.h"

#include <cstdint>

#include "interpreter/errors.h"
#include "interpreter/lexer.h"

// Not in lexer.cpp: the benchmarks count token reads by wrapping the lexer's
// entry points at link time, which sees only the calls from other files.
void passBalanced(TokenKind kind, char open, char close, int unbalanced) {
    const LexerState& lexer = interp.lexer;
    int64_t depth = 1;
    while (depth > 0) {
        passOverToken();
        if (lexer.keywordCode == EndOfText) reportError(unbalanced);
        if (lexer.tokenKind != kind) continue;
        if (tokenIs(open))
            ++depth;
        else if (tokenIs(close))
            --depth;
    }
}
