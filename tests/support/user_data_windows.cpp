#include <stdlib.h>

#include "tests/support/user_data.h"

static const std::string startingFolder = getenv("LOCALAPPDATA") ? getenv("LOCALAPPDATA") : "";

void useDataFolder(const std::string& folder) { _putenv_s("LOCALAPPDATA", folder.c_str()); }

void restoreDataFolder() { _putenv_s("LOCALAPPDATA", startingFolder.c_str()); }
