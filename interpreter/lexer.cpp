#include "interpreter/lexer.h"

const char* programStart = "";
const char* programEnd = programStart;
const char* programPos = programStart;
char tokenText[maxTokenLength + 1];
size_t tokenLength = 0;
TokenKind tokenKind = TokenKind::Punct;
int8_t keywordCode = 0;

void setProgramText(const char* text, size_t length) {
    programStart = text;
    programEnd = text + length;
    programPos = text;
}

TokenKind readToken() { return tokenKind; }
void putBackToken() {}
int8_t findKeyword(char*) { return 0; }
bool isDelimiterChar(unsigned char) { return false; }
