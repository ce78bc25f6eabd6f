// interpreter/console.h: the one path to standard output and from standard input.
// Output is flushed before input is awaited and before the process ends.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

void consoleWrite(std::string_view text);
void consoleWriteNumber(int64_t value);
void consoleFlush();
int consoleReadByte();               // the next byte, or -1 at the end of the input
bool consoleReadLine(std::string& line);  // false at the end of the input
