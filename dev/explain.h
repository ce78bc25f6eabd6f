// dev/explain.h: what an error that vok reported means, in plain English, and
// the byte of the script that it is about.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dev/lint.h"

struct Explanation {
    size_t offset;  // where the caret goes
    std::string message;
};

// Error `code`, reported with vok's reading position at `position` of `text`.
// `findings` are lintScript's for the text: one that names this error at that
// place says best what is wrong.
Explanation explainError(std::string_view text, int code, size_t position, const std::vector<LintFinding>& findings);
