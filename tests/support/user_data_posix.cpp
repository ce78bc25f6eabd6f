#include <stdlib.h>

#include "tests/support/user_data.h"

void useDataFolder(const std::string& folder) { setenv("XDG_DATA_HOME", folder.c_str(), 1); }

void restoreDataFolder() { unsetenv("XDG_DATA_HOME"); }
