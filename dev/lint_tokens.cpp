// dev/lint_tokens.cpp: traps that one token shows by itself (an operator the
// language lacks, a number with letters, a brace stuck to a word, a token too
// long), and the blank lines that stand where the walk said they may not.
#include <cstdio>

#include "dev/lint_context.h"

namespace {

const char* const notLoaded = " (vok does not load the script: \"Syntax error\")";

// True when no byte lies between the two, so '++' is told from '+ +'. The End token starts at the
// end of the text, so a last token can touch it too; its empty text then fails the comparisons.
bool adjacent(const ScanToken& a, const ScanToken& b) { return a.end() == b.start; }

std::string badByteMessage(const LintContext& c, size_t i) {
    const ScanToken& t = c.tokens[i];
    bool doubled = adjacent(t, c.at(i + 1)) && c.at(i + 1).text == t.text;
    // Plain char may be signed; without the cast the test for 0x80 and above could fail.
    unsigned char byte = static_cast<unsigned char>(t.text[0]);
    switch (byte) {
    case '&':
        return doubled ? "there is no '&&': multiply comparisons instead, (a > 0) * (b > 0) is not 0 when both hold"
                       : "there is no '&' operator";
    case '|':
        return doubled ? "there is no '||': add comparisons instead, (a > 0) + (b > 0) is not 0 when either holds"
                       : "there is no '|' operator";
    case '!': return "there is no '!' (only '!='): write 'x == 0' for 'not x'";
    case '~': return "there is no '~' operator";
    case '_': return "a name starts with a letter, not with '_'";
    case '.': return "'.' starts no token: numbers are whole numbers, written with digits only";
    case '#': return "'#' starts no token: there are no directives; comments are // and /* */";
    default: break;
    }
    if (byte >= 0x80) {
        // Only the token at offset 0 can match, since each byte of the mark is a Bad token of its
        // own.
        if (t.start == 0 && c.text.substr(0, 3) == "\xEF\xBB\xBF")
            return "the file starts with a byte-order mark: save it as UTF-8 without a BOM";
        return "a byte above 127 outside a string or a comment: letters outside ASCII may stand only in strings and comments";
    }
    char message[64];
    std::snprintf(message, sizeof message, "the byte 0x%02x starts no token", byte);
    return message;
}

// Puts one space on each side of every brace and drops the trailing one: 'else{' becomes 'else {',
// and 'x}}' becomes 'x } }'.
std::string bracesSpaced(const std::string& word) {
    std::string spaced;
    for (char ch : word) {
        if ((ch == '{' || ch == '}') && !spaced.empty() && spaced.back() != ' ') spaced += ' ';
        spaced += ch;
        if (ch == '{' || ch == '}') spaced += ' ';
    }
    while (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
    return spaced;
}

// Gives at most one warning a token, the first that applies: 79 bytes pass, 80 do not.
void checkWord(LintContext& c, const ScanToken& t) {
    if (t.length > 79) {
        c.warn(t.start, "a token of " + std::to_string(t.length) + " bytes; no token may be longer than 79" + notLoaded);
    } else if (t.text.find_first_of("{}") != std::string::npos) {
        c.warn(t.start, "'" + t.text + "' is one word: a brace right after a word or number sticks to it and is not "
                        "counted as a brace; put a space before it: '" + bracesSpaced(t.text) + "'");
    } else if (t.kind == ScanKind::Number && t.text.find_first_not_of("0123456789") != std::string::npos) {
        // A Number token starts with a digit, so this is never empty: '0x1F' gives '0', '3.5'
        // gives '3'.
        std::string digits = t.text.substr(0, t.text.find_first_not_of("0123456789"));
        c.warn(t.start, "'" + t.text + "' is read as " + digits + ": a number is read up to its first byte that is "
                        "not a digit, the rest is ignored (there are no fractions and no hexadecimal)");
    }
}

void checkOperator(LintContext& c, size_t i) {
    const ScanToken& t = c.tokens[i];
    const ScanToken& next = c.at(i + 1);
    // The size test leaves out two-byte tokens such as '<=' and '=='.
    if (!adjacent(t, next) || t.text.size() != 1 || std::string("+-*/%").find(t.text[0]) == std::string::npos) return;
    if ((t.text == "+" || t.text == "-") && next.text == t.text)
        c.warn(t.start, "there is no '" + t.text + t.text + "': write 'i = i " + t.text + " 1'");
    else if (next.text == "=" || next.text == "==")
        c.warn(t.start, "there is no '" + t.text + "=': write 'x = x " + t.text + " ...'");
}

}  // namespace

void lintTokens(LintContext& c) {
    for (size_t i = 0; i < c.tokens.size(); ++i) {
        const ScanToken& t = c.tokens[i];
        switch (t.kind) {
        case ScanKind::Bad:
            c.warn(t.start, badByteMessage(c, i) + notLoaded);
            // Steps over the second byte of a pair, which the message already covers; in '&&&' the
            // third is then reported alone.
            if (adjacent(t, c.at(i + 1)) && c.at(i + 1).text == t.text && (t.text == "&" || t.text == "|")) ++i;
            break;
        case ScanKind::Punct:
            checkOperator(c, i);
            // Without this step '+++' would be reported twice, at its first and its second plus.
            if ((t.text == "+" || t.text == "-") && c.at(i + 1).text == t.text && adjacent(t, c.at(i + 1))) ++i;
            break;
        case ScanKind::Word:
        case ScanKind::Number:
            checkWord(c, t);
            break;
        case ScanKind::String:
            // Tested before the length, so an open string gets this message alone. The length
            // below leaves out the quotes.
            if (t.unclosed)
                c.warn(t.start, std::string("this string is not closed on its line: a string literal ends with '\"' on "
                                            "the line where it starts") + notLoaded);
            else if (t.text.size() > 79)
                c.warn(t.start, "a string of " + std::to_string(t.text.size()) +
                                    " bytes; a string literal holds at most 79" + notLoaded);
            break;
        case ScanKind::Char:
            // In '\n' the third byte is 'n', not an apostrophe, so the scanner marks the constant
            // unclosed and cuts the bytes after the first apostrophe as separate tokens.
            if (t.unclosed)
                c.warn(t.start, "a character constant is one byte between apostrophes, like 'A': there are no escapes "
                                "such as '\\n', and a letter outside ASCII takes more than one byte (vok does not load "
                                "the script: \"Waiting closing '\"'\")");
            break;
        default:
            break;
        }
    }
}

void lintBlankLines(LintContext& c) {
    for (size_t i = 0; i < c.tokens.size(); ++i) {
        const ScanToken& t = c.tokens[i];
        const BlankRule& rule = c.blankRules[i];
        // The line end that closes a line of code is not counted: with one allowed, a single empty
        // line passes and two are reported.
        if (!c.inFunction[i] || t.blankLines <= rule.allowed) continue;
        // Points at the first blank line, not at the token, and warns once however many follow.
        c.warn(t.blankAt, rule.effect ? rule.effect
                                      : "a blank line inside a statement: vok reads it as an empty token and stops with "
                                        "an error; keep a statement, a header or an argument list on consecutive lines");
    }
}
