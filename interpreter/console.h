// interpreter/console.h: the one path to standard output and from standard input.
// Output is flushed before input is awaited and before the process ends.
//
// A signal that interrupts a wait for input is no end of the input: the wait
// goes on, unless a stop was requested (statements.h); then it leaves through
// ScriptStopped. While it waits, it looks for a stop as running statements do,
// through the program's checkpoint.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

// Where console output goes instead of standard output while one is set (a
// debugger sends it to its client); null for standard output.
using ConsoleSink = void (*)(std::string_view text);
void setConsoleSink(ConsoleSink sink);
ConsoleSink consoleSink();

void consoleWrite(std::string_view text);
void consoleWriteNumber(int64_t value);
void consoleFlush();
int consoleReadByte();               // the next byte, or -1 at the end of the input
// Reads one line through its line end and hands each byte before the end to
// `take`, so that a reader keeps only what it needs of a long line; false at
// the end of the input.
bool consoleReadLine(const std::function<void(char)>& take);
