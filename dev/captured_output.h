// dev/captured_output.h: runs a piece of the interpreter with its standard
// output caught, so that vok's own prints (a report, "Error buffer long jump")
// reach vok-dev as text instead of its console.
#pragma once
#include <functional>
#include <string>

// Everything `run` writes to standard output; exceptions pass through, with
// standard output restored first.
std::string capturedOutputOf(const std::function<void()>& run);
