// interpreter/arrays.h: the integer arrays of a run. A variable that is an
// array holds the number of its array here (VarRecord::array is set, its value
// is the number), so that a parameter declared "int values[]" refers to the
// caller's array by taking the same number.
//
// A global's array lives as long as the run; a local's as long as its call,
// so the arrays are a stack: the globals' first, then those of the running
// calls' locals, oldest first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "interpreter/state.h"

// The largest array, and all arrays of a run together: 16 and 64 MiB of
// elements. A size past either is an error, and nothing is allocated for it.
constexpr int32_t maxArrayLength = 4194304;
constexpr size_t maxArrayElements = 16777216;

// Makes `variable`, named already, an array of `length` elements, all 0: a
// global's (only while the script loads) or a local's. Error ErrorArraySize
// for a length outside 1 .. maxArrayLength, ErrorArrayMemory when the run's
// arrays would pass maxArrayElements.
void makeArray(VarRecord& variable, int32_t length, bool global);

// Drops the arrays from the number `first` on: a call drops those made since
// it began, whatever frames a debugger's evaluation lent it, and a new script
// run all but the globals' (interp.arrays.globals).
void releaseArraysFrom(size_t first);

// Error ErrorIndexRange, for an index outside 0 .. the length - 1 of `array`.
[[noreturn]] void reportIndexOutOfRange(const VarRecord& array, int32_t index);

// The element of the array that `array` holds at `index`, checked against
// its length. Inline, since every element read or written is one.
inline int32_t& arrayElement(const VarRecord& array, int32_t index) {
    std::vector<int32_t>& elements = interp.arrays.arrays[static_cast<size_t>(array.value)].elements;
    if (static_cast<uint32_t>(index) >= elements.size()) reportIndexOutOfRange(array, index);
    return elements[static_cast<uint32_t>(index)];
}
int32_t arrayLength(const VarRecord& array);

// The errors of a variable used the wrong way, which name it as it is used.
[[noreturn]] void reportArrayWithoutIndex(const VarRecord& array);
[[noreturn]] void reportNoArray(const char* name);
