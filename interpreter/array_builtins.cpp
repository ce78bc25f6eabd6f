#include "interpreter/array_builtins.h"

#include "interpreter/arguments.h"
#include "interpreter/arrays.h"

int32_t length() {
    ArgumentReader arguments = openArguments();
    int32_t elements = arrayLength(arguments.array());
    arguments.close();
    return elements;
}
