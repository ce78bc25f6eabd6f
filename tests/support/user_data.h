// tests/support/user_data.h: the user's data folder of the program under
// test (where saved numbers go), pointed at a folder of the test's own.
#pragma once
#include <string>

// Points it at `folder`: the variable the system's programs read it from.
void useDataFolder(const std::string& folder);
// Gives back the one the test started with.
void restoreDataFolder();
