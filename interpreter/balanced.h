// interpreter/balanced.h: passing over a bracketed piece of the text without
// evaluating it: a block that does not run, the step of a for header, a
// function body in the pre-scan.
#pragma once

#include "interpreter/state.h"

// Called just after the piece's opening token: reads with passOverToken, so
// that a bracket inside a character constant counts for nothing, through the
// `close` token that balances it, counting every `open` and `close` of that
// kind. The end of the text before it is error `unbalanced`.
void passBalanced(TokenKind kind, char open, char close, int unbalanced);
