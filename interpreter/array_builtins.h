// interpreter/array_builtins.h: the script's built-ins for arrays, of the
// extended table.
#pragma once
#include <cstdint>

int32_t length();  // length(values): the number of elements of an array
