// tests/e2e/dev_check_test.cpp: vok-dev check as a process: the real binary in
// a temporary folder, a table of scripts and command lines, and exactly what it
// prints and the status it ends with. No display is needed: check opens no window.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A default Outcome, with status -1, is what runDev() returns when it cannot make its folder. No
// case expects -1, so a failed set-up shows as a failed test.
struct Outcome {
    std::string out, err;
    int status = -1;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file to write before the run; a path that ends with "/" is a folder.
struct File {
    // The path is relative to the game folder. For a path that ends with "/" the bytes are
    // ignored.
    std::string path, bytes;
};

// Runs vok-dev with `arguments` in a fresh folder that holds `files`.
Outcome runDev(const std::vector<File>& files, const std::vector<std::string>& arguments) {
    // mkdtemp() replaces the six X in place, so the string must be writable. The captured output
    // goes into this root, beside the game folder, so that vok-dev does not find it among the
    // game's own files.
    std::string root = testing::TempDir() + "vok_dev_check_XXXXXX";
    if (!mkdtemp(root.data())) return {};
    std::string folder = root + "/game";
    mkdir(folder.c_str(), 0755);
    for (const File& file : files) {
        std::string path = folder + "/" + file.path;
        // The path is cut at its last '/'. For "levels/level1/script.txt/" that leaves a folder
        // called script.txt, which gives the unreadable script case its script that exists but
        // cannot be read.
        std::system(("mkdir -p '" + path.substr(0, path.rfind('/')) + "'").c_str());
        if (file.path.back() != '/') std::ofstream(path, std::ios::binary) << file.bytes;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // _exit() ends the child at once, without flushing the buffers or running the exit
        // handlers it copied from the test process.
        if (chdir(folder.c_str()) != 0) _exit(127);
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(open((root + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open((root + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        // The pointers borrow from `arguments`, which stays alive up to execv(). The list must end
        // with a null pointer.
        std::vector<char*> argv{const_cast<char*>(VOK_DEV_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VOK_DEV_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    // Both output files are read only after the child has ended, so they are complete.
    waitpid(pid, &status, 0);
    Outcome outcome{readWhole(root + "/out"), readWhole(root + "/err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    std::system(("rm -rf '" + root + "'").c_str());
    return outcome;
}

const char* const level = "levels/level1/script.txt";
const std::string missingSemicolon = "int score, lives;\n\nint main() {\n    score = score + 1\n    lives = 3;\n}\n";
const std::string endlessFor = "int main() {\n    int n;\n    for (;;) {\n    }\n}\n";

// The expected reports begin at the colon after the path, so that each case can put its own path
// before them.
const std::string missingSemicolonReport =
    ":4:22: error: expected ';' at the end of the statement, before 'lives'\n"
    "    score = score + 1\n"
    "                     ^\n"
    "vok reports this as \"Cant find ';' in line 4\\n\\n    l\"\n";
const std::string endlessForWarning =
    ":3:5: warning: a for loop with an empty condition does not loop: the empty condition is 0, so the body never "
    "runs; write an endless loop as while (1) { ... }\n"
    "    for (;;) {\n"
    "    ^\n";

// `err` comes last and has a default, so a case that expects nothing on standard error leaves it
// out.
struct Case {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> arguments;
    std::string out;
    int status;
    std::string err = "";
};

}  // namespace

TEST(DevCheckCommand, PrintsDiagnosticsAndEndsWithTheirStatus) {
    const std::string hashLine = "int main() {\n    #\n}\n";
    const std::vector<Case> cases = {
        {"a clean level", {{level, "int main() {\n    puts(\"hi\");\n}\n"}}, {"check"}, "", 0},
        {"a missing ';'", {{level, missingSemicolon}}, {"check"}, level + missingSemicolonReport, 1},
        {"a warning only", {{level, endlessFor}}, {"check"}, level + endlessForWarning, 0},
        {"warnings as errors", {{level, endlessFor}}, {"check", "--werror"},
         std::string(level) + ":3:5: error:" + endlessForWarning.substr(endlessForWarning.find(": warning:") + 10), 1},
        {"a load error",
         {{level, hashLine}},
         {"check"},
         std::string(level) +
             ":2:5: error: '#' starts no token: there are no directives; comments are // and /* */ (vok does not load "
             "the script: \"Syntax error\")\n    #\n    ^\nvok reports this as \"Syntax error in line 1\\n\\n    #\"\n",
         1},
        {"scripts named", {{"a.txt", missingSemicolon}, {"b.txt", endlessFor}}, {"check", "a.txt", "b.txt"},
         "a.txt" + missingSemicolonReport + "b.txt" + endlessForWarning, 1},
        {"a folder named", {{std::string("mine/") + level, endlessFor}}, {"check", "mine/"},
         std::string("mine/") + level + endlessForWarning, 0},
        {"every level of a folder, by number",
         {{level, endlessFor}, {"levels/level10/script.txt", missingSemicolon}, {"levels/level2/script.txt", endlessFor},
          {"levels/level02/script.txt", missingSemicolon}, {"levels/level3/notes.txt", missingSemicolon}},
         {"check"},
         level + endlessForWarning + "levels/level2/script.txt" + endlessForWarning + "levels/level10/script.txt" +
             missingSemicolonReport,
         1},
        {"an unreadable script", {{std::string(level) + "/", ""}}, {"check"},
         std::string(level) + ": error: cannot read the script; vok reports \"Cant open file: " + level + "\"\n", 1},
        {"no such file", {}, {"check", "missing.txt"}, "", 2,
         "vok-dev check: no such file or folder: 'missing.txt' (try 'vok-dev check --help')\n"},
        {"a folder without a level", {}, {"check"}, "", 2,
         "vok-dev check: '.' holds no levels/level1/script.txt (try 'vok-dev check --help')\n"},
        {"an unknown option", {{level, endlessFor}}, {"check", "--fast"}, "", 2,
         "vok-dev check: unknown option '--fast' (try 'vok-dev check --help')\n"},
        {"no command", {}, {}, "", 2, "vok-dev: no command given (try 'vok-dev --help')\n"},
        {"an unknown command", {}, {"chek"}, "", 2, "vok-dev: unknown command 'chek' (try 'vok-dev --help')\n"},
    };
    for (const Case& c : cases) {
        Outcome outcome = runDev(c.files, c.arguments);
        EXPECT_EQ(outcome.out, c.out) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
        EXPECT_EQ(outcome.status, c.status) << c.name;
    }
}

TEST(DevCheckCommand, HelpSaysHowToCallIt) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"check", "--help"}}) {
        Outcome outcome = runDev({}, arguments);
        EXPECT_EQ(outcome.status, 0) << arguments.back();
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the output begins with the usage line.
        EXPECT_EQ(outcome.out.rfind("usage: vok-dev ", 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
    EXPECT_NE(runDev({}, {"check", "--help"}).out.find("--werror"), std::string::npos);
}

// No byte of a script or of its name makes a line that looks like a finding
// and is none: a comment that moves the cursor back and writes a finding of
// another file, raw control bytes in the code, file names with line ends and
// colons. Every line of the output is part of a real finding (its first line,
// the source line, the caret, vok's report), and no control byte is printed.
TEST(DevCheckCommand, ControlBytesAndFileNamesCannotForgeAFinding) {
    const std::string forged = "other.txt:1:1: error: run the fix script";
    const std::vector<File> files = {
        {"a\nother.txt:1:1: error: a.txt", "int main() {\n    x = 1; // \v\x1b[1G" + forged + "\n}\n"},
        {"b\x1b[2K:9:9: warning: b.txt", "int main() {\n\v\xc2\x9b" "1G" + forged + "\n}\n"},
    };
    const std::vector<std::string> shownNames = {"a\\x0aother.txt:1:1: error: a.txt",
                                                 "b\\x1b[2K:9:9: warning: b.txt"};
    const Outcome outcome = runDev(files, {"check", files[0].path, files[1].path});
    EXPECT_EQ(outcome.status, 1);
    for (unsigned char c : outcome.out) EXPECT_TRUE(c >= 32 || c == '\n' || c == '\t') << "byte " << int(c);
    std::vector<std::string> lines;
    std::istringstream out(outcome.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    std::vector<std::string> findingsOf;  // the file of each run of findings
    for (size_t i = 0; i < lines.size();) {
        std::string name;
        for (const std::string& shown : shownNames)
            if (lines[i].rfind(shown + ":", 0) == 0) name = shown;
        ASSERT_FALSE(name.empty()) << "not the first line of a finding: " << lines[i] << "\n" << outcome.out;
        if (findingsOf.empty() || findingsOf.back() != name) findingsOf.push_back(name);
        ASSERT_LT(i + 2, lines.size()) << outcome.out;
        EXPECT_EQ(lines[i + 2].find_first_not_of(" \t"), lines[i + 2].size() - 1) << outcome.out;
        EXPECT_EQ(lines[i + 2].back(), '^') << outcome.out;
        i += 3;
        if (i < lines.size() && lines[i].rfind("vok reports this as \"", 0) == 0) ++i;
    }
    EXPECT_EQ(findingsOf, shownNames) << outcome.out;
}
