#include "interpreter/arrays.h"

#include <new>
#include <string>

#include "interpreter/errors.h"

static ArrayStore& store = interp.arrays;

static const ScriptArray& arrayOf(const VarRecord& variable) { return store.arrays[static_cast<size_t>(variable.value)]; }

void makeArray(VarRecord& variable, int32_t length, bool global) {
    const std::string name = variable.name;
    if (length < 1 || length > maxArrayLength)
        reportErrorMessage(ErrorArraySize, "Size " + std::to_string(length) + " out of range 1.." +
                                               std::to_string(maxArrayLength) + " of " + name);
    if (static_cast<size_t>(length) > maxArrayElements - store.elements)
        reportErrorMessage(ErrorArrayMemory, "Too much array memory for " + name + ": all arrays together hold " +
                                                 std::to_string(maxArrayElements) + " elements at most");
    try {
        store.arrays.push_back(ScriptArray{std::vector<int32_t>(static_cast<size_t>(length))});
    } catch (const std::bad_alloc&) {
        reportErrorMessage(ErrorArrayMemory, "Too much array memory for " + name + ": the system has no more");
    }
    store.elements += static_cast<size_t>(length);
    if (global) store.globals = store.arrays.size();
    variable.value = static_cast<int32_t>(store.arrays.size() - 1);
    variable.array = true;
    variable.plain = false;
}

void releaseArraysFrom(size_t first) {
    for (; store.arrays.size() > first; store.arrays.pop_back()) store.elements -= store.arrays.back().elements.size();
}

void reportIndexOutOfRange(const VarRecord& array, int32_t index) {
    reportErrorMessage(ErrorIndexRange, "Index " + std::to_string(index) + " out of range 0.." +
                                            std::to_string(arrayLength(array) - 1) + " of " + array.name);
}

int32_t arrayLength(const VarRecord& array) { return static_cast<int32_t>(arrayOf(array).elements.size()); }

void reportArrayWithoutIndex(const VarRecord& array) {
    reportErrorMessage(ErrorArrayWithoutIndex, "Array " + std::string(array.name) + " used without [index]");
}

void reportNoArray(const char* name) { reportErrorMessage(ErrorNoArray, std::string(name) + " is no array"); }
