#include "interpreter/arguments.h"

#include "interpreter/arrays.h"
#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"
#include "interpreter/state.h"
#include "interpreter/variables.h"

ArgumentReader openArguments() {
    readToken();
    if (!tokenIs('(')) reportError(ErrorWaitingParenthesis);
    return ArgumentReader{};
}

// The token between two arguments, not looked at.
static void passSeparator(ArgumentReader& reader) {
    if (reader.separatorDue) readToken();
    reader.separatorDue = true;
}

int32_t ArgumentReader::integer() {
    passSeparator(*this);
    // Reading a token and putting it back passes over the empty token that one
    // blank line before the argument yields; an ordinary token would be read
    // again as it is, so it is taken as read.
    readToken();
    if (rereadDiffers()) {
        putBackToken();
        rereadToken();
    }
    int32_t value = 0;
    evaluateCurrentExpression(value);
    return value;
}

const VarRecord& ArgumentReader::array() {
    passSeparator(*this);
    readToken();
    const VarRecord* variable = interp.lexer.tokenKind == TokenKind::Name ? tokenVariable() : nullptr;
    if (!variable || !variable->array) reportNoArray(interp.lexer.tokenText);
    return *variable;
}

std::string ArgumentReader::token() {
    passSeparator(*this);
    readToken();
    return std::string(interp.lexer.tokenText, interp.lexer.tokenLength);
}

void ArgumentReader::close() {
    readToken();
    if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
    // The token after ")" is read and put back so that it is still there for the
    // evaluator; this also passes over the empty token of one blank line.
    readToken();
    putBackToken();
}
