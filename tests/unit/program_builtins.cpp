// tests/unit/program_builtins.cpp: every unit test runs with the program's
// built-ins installed, as the program has them from start-up on.
#include <gtest/gtest.h>

#include "app/builtin_table.h"

namespace {

struct ProgramBuiltins : testing::Environment {
    void SetUp() override { installBuiltinTable(); }
};

testing::Environment* const programBuiltins = testing::AddGlobalTestEnvironment(new ProgramBuiltins);

}  // namespace
