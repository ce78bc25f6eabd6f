// tests/unit/check_support.h: what the tests of vok-dev check share: scripts
// around a few lines of main(), and a diagnostic's place as "line:column".
#pragma once
#include <string>

#include "dev/diagnostics.h"

// A script whose main() holds `body`, with the globals n and g: the body's
// first line is line 3 of the script.
inline std::string inMain(const std::string& body) { return "int n, g;\nint main() {\n" + body + "}\n"; }

// A function of one parameter, three lines long, to put before inMain(...).
const std::string withHelper = "int helper(int a) {\n    return a;\n}\n";

inline std::string placed(const Diagnostic& d) { return std::to_string(d.line) + ":" + std::to_string(d.column); }
