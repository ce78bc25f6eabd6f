#include "tests/support/special_files.h"

#include <sys/stat.h>

bool makeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }
