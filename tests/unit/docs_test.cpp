// tests/unit/docs_test.cpp: the documents stay true to Vok. The built-in
// reference names the built-ins of both tables, each in its order, each with
// an example; every example of the documents and the demo's level scripts load and
// run their main() without a script error, and vok-dev check finds nothing in
// them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/builtin_table.h"
#include "app/run_reset.h"
#include "dev/check.h"
#include "interpreter/builtins.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/statements.h"
#include "saves/saves.h"
#include "scene/picture.h"
#include "scene/selection.h"
#include "scene/text.h"
#include "scene/unit.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"
#include "script_run.h"
#include "tests/support/user_data.h"

namespace {

std::string readSourceFile(const std::string& relativePath) {
    std::ifstream file(std::string(VOK_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

std::vector<std::string> namesOf(BuiltinList table) {
    std::vector<std::string> names;
    for (size_t i = 0; i < table.count; ++i) names.push_back(table.entries[i].name);
    return names;
}

std::vector<std::string> tableNames() { return namesOf(classicBuiltins()); }
std::vector<std::string> extendedNames() { return namesOf(extendedBuiltins()); }

struct CodeBlock {
    std::string where;  // file and line of the opening fence, for failure messages
    std::string tag;    // the fence's info string: vok, vok-noexec, sh, ...
    std::string text;
};

std::vector<CodeBlock> codeBlocks(const std::string& relativePath) {
    std::vector<CodeBlock> blocks;
    std::vector<std::string> all = lines(readSourceFile(relativePath));
    for (size_t i = 0; i < all.size(); ++i) {
        std::string line = all[i];
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line.compare(indent, 3, "```") != 0) continue;
        CodeBlock block{relativePath + ":" + std::to_string(i + 1), line.substr(indent + 3), ""};
        for (++i; i < all.size() && all[i].find("```") == std::string::npos; ++i)
            block.text += all[i].substr(std::min(indent, all[i].size())) + "\n";
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<CodeBlock> scriptExamples(const std::string& tag) {
    std::vector<CodeBlock> examples;
    for (const char* document : {"README.md", "docs/builtins.md", "docs/language.md"})
        for (const CodeBlock& block : codeBlocks(document))
            if (block.tag == tag) examples.push_back(block);
    return examples;
}

::testing::AssertionResult loads(const std::string& script) {
    if (!loadScriptText(script)) return ::testing::AssertionFailure() << "the script does not load";
    if (!findFunctionStart("main")) return ::testing::AssertionFailure() << "the script has no main()";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult loadsAndRunsMain(const std::string& script) {
    ::testing::AssertionResult loaded = loads(script);
    if (!loaded) return loaded;
    ScriptRun run = runScript(script);
    if (run.errorCode != -1)
        return ::testing::AssertionFailure() << "main() stops with error " << run.errorCode << ", "
                                             << errorMessages[run.errorCode] << ":" << run.output;
    if (run.exitStatus != -1)
        return ::testing::AssertionFailure() << "the program ends with status " << run.exitStatus << ":"
                                             << run.output;
    return ::testing::AssertionSuccess();
}

// A script's main() runs in the world that start-up makes, where the one unit
// type exists. What the scripts leave behind is cleared, so that no timer or key
// binding of theirs runs in a later test.
// Their saved numbers go to a data folder of the test's own.
class DocumentScripts : public ::testing::Test {
protected:
    const std::string dataFolder = testing::TempDir() + "vok_docs_data_" + std::to_string(getpid());
    void SetUp() override {
        useDataFolder(dataFolder);
        resetSaves();
        resetRun();
    }
    void TearDown() override {
        resetRun();
        resetSaves();
        restoreDataFolder();
        std::filesystem::remove_all(dataFolder);
    }
};

}  // namespace

TEST(BuiltinReference, IndexListsTheBuiltinTableInOrder) {
    const std::regex row(R"(^\| (\d+) \| `([a-z]+)` \|)");
    // The extended table's index has no numbers: its names have no place in the first.
    const std::regex extendedRow(R"(^\| `([a-z]+)` \|)");
    std::vector<std::string> documented, documentedExtended;
    for (const std::string& line : lines(readSourceFile("docs/builtins.md"))) {
        std::smatch match;
        if (std::regex_search(line, match, row)) {
            EXPECT_EQ(std::stoi(match[1]), static_cast<int>(documented.size())) << line;
            documented.push_back(match[2]);
        } else if (std::regex_search(line, match, extendedRow)) {
            documentedExtended.push_back(match[1]);
        }
    }
    EXPECT_EQ(documented, tableNames());
    EXPECT_EQ(documentedExtended, extendedNames());
}

// Each built-in has one section, headed by its call, and the section shows an
// example script.
TEST(BuiltinReference, DescribesEveryBuiltinOnceWithAnExample) {
    const std::regex heading(R"(^### `([a-z]+)\()");
    std::map<std::string, int> sections;
    std::map<std::string, bool> hasExample;
    std::string current;
    for (const std::string& line : lines(readSourceFile("docs/builtins.md"))) {
        std::smatch match;
        if (std::regex_search(line, match, heading)) {
            current = match[1];
            ++sections[current];
        } else if (line.rfind("#", 0) == 0) {
            current.clear();
        } else if (!current.empty() && line.rfind("```vok", 0) == 0) {
            hasExample[current] = true;
        }
    }
    std::vector<std::string> names = tableNames();
    for (const std::string& name : extendedNames()) names.push_back(name);
    for (const std::string& name : names) {
        EXPECT_EQ(sections[name], 1) << name;
        EXPECT_TRUE(hasExample[name]) << name << " has no example";
    }
    EXPECT_EQ(sections.size(), names.size());
}

TEST_F(DocumentScripts, DocumentExamplesRunTheirMainWithoutErrors) {
    std::vector<CodeBlock> examples = scriptExamples("vok");
    ASSERT_FALSE(examples.empty());
    for (const CodeBlock& example : examples)
        EXPECT_TRUE(loadsAndRunsMain(example.text)) << example.where << "\n" << example.text;
}

// These end the program or wait for input, so they are only loaded.
TEST(DocumentExamples, ThoseNotRunStillLoad) {
    for (const CodeBlock& example : scriptExamples("vok-noexec"))
        EXPECT_TRUE(loads(example.text)) << example.where << "\n" << example.text;
}

// An example of a wrong script is followed by the report Vok writes for it, with
// "⏎" for each line end; the lines of the text block only keep it readable.
TEST_F(DocumentScripts, ErrorExamplesGiveTheReportShown) {
    std::vector<CodeBlock> blocks = codeBlocks("docs/language.md");
    int examples = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].tag != "vok-error") continue;
        ++examples;
        ASSERT_LT(i + 1, blocks.size()) << blocks[i].where << " has no report after it";
        ASSERT_EQ(blocks[i + 1].tag, "text") << blocks[i].where << " has no report after it";
        std::string expected;
        for (const std::string& line : lines(blocks[i + 1].text)) expected += line;
        for (size_t at; (at = expected.find("⏎")) != std::string::npos;) expected.replace(at, 3, "\n");

        ScriptRun run = runScript(blocks[i].text);
        EXPECT_TRUE(run.loaded) << blocks[i].where;
        EXPECT_NE(run.errorCode, -1) << blocks[i].where << " runs without an error";
        EXPECT_EQ(run.output, expected) << blocks[i].where;
    }
    EXPECT_GT(examples, 0);
}

const char* const demoLevels[] = {"game/levels/level1/script.txt", "game/levels/level2/script.txt"};

TEST_F(DocumentScripts, DemoLevelsLoadAndRunMainWithoutErrors) {
    for (const char* level : demoLevels) {
        std::string script = readSourceFile(level);
        ASSERT_FALSE(script.empty()) << level;
        EXPECT_TRUE(loadsAndRunsMain(script)) << level;
        resetRun();
    }
}

// The examples and the demo are written as scripts should be: vok-dev check
// finds nothing in them.
TEST(DocumentExamples, CheckFindsNothingInTheExamplesAndTheDemo) {
    std::vector<CodeBlock> scripts = scriptExamples("vok");
    for (const CodeBlock& example : scriptExamples("vok-noexec")) scripts.push_back(example);
    for (const char* level : demoLevels) scripts.push_back({level, "vok", readSourceFile(level)});
    ASSERT_GT(scripts.size(), 1u);
    for (const CodeBlock& script : scripts) {
        std::string found;
        for (const Diagnostic& d : checkScript(script.where, script.text)) found += formatDiagnostic(d);
        EXPECT_EQ(found, "") << script.where << "\n" << script.text;
    }
}

// docs/warnings.md shows each diagnostic on a mistake, marked vok-trap, and
// its fix, marked vok-fixed; a text block right after a mistake shows lines
// of what check prints for it.
TEST(DocumentExamples, WarningsPageShowsWhatCheckReports) {
    std::vector<CodeBlock> blocks = codeBlocks("docs/warnings.md");
    int traps = 0, fixes = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].tag != "vok-trap" && blocks[i].tag != "vok-fixed") continue;
        std::string found;
        for (const Diagnostic& d : checkScript("s", blocks[i].text)) found += formatDiagnostic(d);
        if (blocks[i].tag == "vok-fixed") {
            ++fixes;
            EXPECT_EQ(found, "") << blocks[i].where;
            continue;
        }
        ++traps;
        EXPECT_NE(found, "") << blocks[i].where << " gives no diagnostic";
        if (i + 1 < blocks.size() && blocks[i + 1].tag == "text") {
            for (const std::string& line : lines(blocks[i + 1].text))
                EXPECT_NE(found.find(line), std::string::npos) << blocks[i + 1].where << ": " << line << "\nin:\n" << found;
        }
    }
    EXPECT_GT(traps, 0);
    EXPECT_EQ(traps, fixes);
}
