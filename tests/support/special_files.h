// tests/support/special_files.h: files that only some systems have, for the
// tests that hand them to the program.
#pragma once
#include <string>

// Makes a FIFO at `path`; false where the system has none (Windows), and the
// test then leaves that case out.
bool makeFifo(const std::string& path);
