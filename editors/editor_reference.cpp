// editors/editor_reference.cpp: what the editor files are made from and
// checked against, read from the interpreter itself.
//
//   editor_reference words         the keywords and the built-ins, one a line:
//                                  "type int", "keyword if", "classic getche",
//                                  "extended getrandom", in table order
//   editor_reference tokens FILE   the tokens of a script as vok reads them,
//                                  one a line: "START END KIND" in bytes, KIND
//                                  one of type keyword name number string char
//                                  punct brace; "error START" when the
//                                  lexer stops on a syntax error in the
//                                  token that starts at START
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/builtin_table.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"

namespace {

void printWords() {
    for (const Keyword* k = keywordTable().entries; k != keywordTable().entries + keywordTable().count; ++k)
        std::printf("%s %s\n", k->code == KeywordInt || k->code == KeywordChar ? "type" : "keyword", k->name);
    for (auto [group, list] : {std::pair{"classic", classicBuiltins()}, std::pair{"extended", extendedBuiltins()}})
        for (size_t i = 0; i < list.count; ++i) std::printf("%s %s\n", group, list.entries[i].name);
}

const char* kindName(TokenKind kind, int8_t keyword) {
    switch (kind) {
    case TokenKind::Keyword: return keyword == KeywordInt || keyword == KeywordChar ? "type" : "keyword";
    case TokenKind::Name: return "name";
    case TokenKind::Number: return "number";
    case TokenKind::String: return "string";
    case TokenKind::Brace: return "brace";
    case TokenKind::Punct: break;
    }
    return "punct";
}

// Reads as the readers that pass over text do: a character constant is one
// token, apostrophes included.
int printTokens(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "editor_reference: cannot read %s\n", path);
        return 1;
    }
    std::ostringstream read;
    read << file.rdbuf();
    std::string text = read.str();
    text = text.substr(0, text.find('\0'));
    size_t length = text.size();
    text.append(textPadding, '\0');
    setErrorReportsPrinted(false);
    setProgramText(text.data(), length, hasIndexBrackets(text.c_str()));
    LexerState& lexer = interp.lexer;
    const char* start = lexer.programPos;
    try {
        for (;;) {
            start = nextTokenStart();
            TokenKind kind = readToken();
            if (lexer.keywordCode == EndOfText) break;
            if (lexer.tokenLength == 0 && kind == TokenKind::Punct) continue;  // a blank line
            const char* name = kindName(kind, lexer.keywordCode);
            if (kind == TokenKind::Punct && tokenIs('\'')) {
                readCharConstant();
                name = "char";
            }
            std::printf("%td %td %s\n", start - lexer.programStart, lexer.programPos - lexer.programStart, name);
        }
    } catch (const ScriptError&) {
        std::printf("error %td\n", start - lexer.programStart);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "words" && argc == 2) {
        printWords();
        return 0;
    }
    if (command == "tokens" && argc == 3) return printTokens(argv[2]);
    std::fprintf(stderr, "usage: editor_reference words | tokens FILE\n");
    return 2;
}
