#include "tests/support/special_files.h"

bool makeFifo(const std::string&) { return false; }
