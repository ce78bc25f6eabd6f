#include "interpreter/builtins.h"

void openArguments() {}
int32_t intArgument() { return 0; }
std::string tokenArgument() { return {}; }
void skipSeparator() {}
void closeArguments() {}
