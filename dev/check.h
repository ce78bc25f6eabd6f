// dev/check.h: a script checked as vok-dev check does: loaded with the
// interpreter's own loader, as vok loads it, and linted.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dev/diagnostics.h"

// Loads the script text with the interpreter's own loader (as vok does; the
// interpreter is reset first, keeping the built-ins installed) and lints it.
// First the load error, if any, then the rest in line order: the faults that
// stop vok once their line runs as errors, the traps as warnings. Afterwards
// the interpreter holds the loaded script, or the failed load.
std::vector<Diagnostic> checkScript(const std::string& path, std::string_view text);
// The error the interpreter reported last (while main(), a timer or a key ran),
// placed in `text`, the script it ran.
Diagnostic diagnoseLastError(const std::string& path, std::string_view text);
// A call of the script function `name`, which `text` does not define, by a
// timer, a key or a click: placed at the argument of the built-in that named
// it, or of the pausetimer that made a timer with no function (an empty name);
// at no line when the text shows neither.
Diagnostic diagnoseMissingFunction(const std::string& path, std::string_view text, const std::string& name);
