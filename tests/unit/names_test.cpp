#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expression_support.h"
#include "interpreter/loader.h"
#include "interpreter/variables.h"

// Names of up to 8 bytes are told apart by their first word and their length,
// longer ones by their other bytes too: names that share their first 8 bytes,
// enough of them to fill the slots around each other's, stay apart.
TEST(Names, NamesSharingTheirFirstBytesStayApart) {
    std::vector<std::string> names = {"abcdefg", "abcdefgh"};
    for (char c = 'a'; c <= 'z'; ++c) {
        names.push_back(std::string("abcdefgh") + c);
        names.push_back(std::string("abcdefgh") + c + "12345678");
    }
    std::string declarations = "int " + names[0];
    for (size_t i = 1; i < names.size(); ++i) declarations += ", " + names[i];
    ASSERT_TRUE(loadScriptText(declarations + ";"));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(evaluate(names[i] + " = " + std::to_string(i) + ";"), static_cast<int32_t>(i)) << names[i];
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(evaluate("ABCDEFG" + names[i].substr(7) + ";"), static_cast<int32_t>(i)) << names[i];
        EXPECT_EQ(readVariable(names[i].c_str()), static_cast<int32_t>(i)) << names[i];
    }
    EXPECT_FALSE(variableExists("abcdef"));
    EXPECT_FALSE(variableExists("abcdefgh1"));
    EXPECT_FALSE(variableExists("abcdefgha1234567"));
}
