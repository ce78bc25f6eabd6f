// vok-dev debug as an editor drives it: the real adapter in a game folder
// under Xvfb, spoken to by a client of the Debug Adapter Protocol; keys come
// through xdotool.
#include <string>

#include "dap_client.h"
#include "harness.h"

namespace {

constexpr char scriptPath[] = "levels/level1/script.txt";

// A call to step into, a comment line to put a breakpoint on, a global and
// locals to look at.
constexpr char callingScript[] =
    "int score;\n"                 // 1
    "\n"                           // 2
    "int add(int a, int b) {\n"    // 3
    "    int sum;\n"               // 4
    "    sum = a + b;\n"           // 5
    "    return sum;\n"            // 6
    "}\n"                          // 7
    "\n"                           // 8
    "int main() {\n"               // 9
    "    int x;\n"                 // 10
    "    // first the start\n"     // 11
    "    x = 1;\n"                 // 12
    "    x = add(x, 2);\n"         // 13
    "    score = x;\n"             // 14
    "    print(score);\n"          // 15
    "}\n";                         // 16

std::string variablesOf(DapClient& client, int reference) {
    const JsonValue reply = client.request("variables", "{\"variablesReference\":" + std::to_string(reference) + "}");
    std::string listed;
    for (const JsonValue& variable : valueAt(reply, "body.variables").items)
        listed += textAt(variable, "name") + "=" + textAt(variable, "value") + " ";
    return listed;
}

void expectStop(DapClient& client, const std::string& reason, int line) {
    const JsonValue stopped = client.waitEvent("stopped");
    EXPECT_EQ(textAt(stopped, "body.reason"), reason);
    EXPECT_EQ(client.topLine(), line);
}

void endSession(DapClient& client, GameRun& run, int status = 0) {
    client.request("disconnect");
    EXPECT_EQ(run.waitExit(), status);
}

}  // namespace

// A breakpoint on a comment moves to the next statement; next, stepIn across
// the call, stepOut; the frames, locals and globals; setVariable and evaluate
// change what the run prints.
TEST(Debug, BreakpointInMainStepsThroughACallAndChangesTheRun) {
    Game game(callingScript);
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    EXPECT_TRUE(valueAt(client.request("initialize", "{}"), "body.supportsConditionalBreakpoints").boolean);
    client.request("launch", "{}");
    client.waitEvent("initialized");
    const JsonValue placed = client.setBreakpoints("[{\"line\":11}]");
    EXPECT_TRUE(valueAt(placed, "body.breakpoints.0.verified").boolean);
    EXPECT_EQ(numberAt(placed, "body.breakpoints.0.line"), 12);
    client.request("configurationDone");

    expectStop(client, "breakpoint", 12);
    const JsonValue frames = client.request("stackTrace", "{\"threadId\":1}");
    EXPECT_EQ(textAt(frames, "body.stackFrames.0.name"), "main()");
    EXPECT_EQ(numberAt(frames, "body.stackFrames.0.column"), 5);
    EXPECT_EQ(textAt(frames, "body.stackFrames.1.name"), "main()");  // the occasion
    client.request("next", "{\"threadId\":1}");
    expectStop(client, "step", 13);
    client.request("stepIn", "{\"threadId\":1}");
    expectStop(client, "step", 4);
    const JsonValue inCall = client.request("stackTrace", "{\"threadId\":1}");
    EXPECT_EQ(textAt(inCall, "body.stackFrames.0.name"), "add()");
    EXPECT_EQ(numberAt(inCall, "body.stackFrames.1.line"), 13);
    const JsonValue scopes = client.request("scopes", "{\"frameId\":" +
                                                          writeJson(valueAt(inCall, "body.stackFrames.0.id")) + "}");
    EXPECT_EQ(textAt(scopes, "body.scopes.0.name"), "Locals");
    EXPECT_EQ(textAt(scopes, "body.scopes.1.name"), "Globals");
    const int locals = static_cast<int>(numberAt(scopes, "body.scopes.0.variablesReference"));
    const int globals = static_cast<int>(numberAt(scopes, "body.scopes.1.variablesReference"));
    EXPECT_EQ(variablesOf(client, locals), "b=2 a=1 ");  // sum is declared by the statement stopped at
    EXPECT_EQ(variablesOf(client, globals), "score=0 ");
    EXPECT_EQ(client.evaluate("a * 10 + b"), "12");
    EXPECT_EQ(client.evaluate("nosuchname"), "None variable");

    const JsonValue set = client.request("setVariable", "{\"variablesReference\":" + std::to_string(locals) +
                                                            ",\"name\":\"a\",\"value\":\"40\"}");
    EXPECT_EQ(textAt(set, "body.value"), "40");
    client.request("stepOut", "{\"threadId\":1}");
    expectStop(client, "step", 14);
    EXPECT_EQ(client.evaluate("x"), "42");
    EXPECT_EQ(client.evaluate("x = x + 58"), "100");  // an assignment from the debug console
    client.request("continue", "{\"threadId\":1}");
    for (int i = 0; i < 100 && client.outputText().find("100") == std::string::npos; ++i) sleepFor(0.05);
    EXPECT_NE(client.outputText().find("100"), std::string::npos) << client.outputText();
    endSession(client, run);
}

// A timer's function stops at its breakpoint on its third hit, a log point
// prints with its expressions evaluated, a conditional breakpoint stops only
// where its condition holds, and a key binding stops when the key comes.
TEST(Debug, BreakpointsInATimerAndAKeyBindingWithConditionsCountsAndLogPoints) {
    Game game(
        "int ticks;\n"                           // 1
        "int tick() {\n"                         // 2
        "    ticks = ticks + 1;\n"               // 3
        "    ticks = ticks;\n"                   // 4
        "}\n"                                    // 5
        "int jump() {\n"                         // 6
        "    print(\"jump\");\n"                 // 7
        "}\n"                                    // 8
        "int main() {\n"                         // 9
        "    createtimer(0, 1000, tick);\n"      // 10
        "    addexectfunckey(0, 44, jump);\n"    // 11
        "}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.start("[{\"line\":3,\"hitCondition\":\"3\"}]");
    expectStop(client, "breakpoint", 3);
    EXPECT_EQ(client.evaluate("ticks"), "2");
    EXPECT_EQ(textAt(client.request("stackTrace", "{\"threadId\":1}"), "body.stackFrames.1.name"), "timer 0");

    client.setBreakpoints("[{\"line\":4,\"logMessage\":\"at {ticks} of {ticks * 2}\"},"
                          "{\"line\":3,\"condition\":\"ticks == 6\"},{\"line\":7}]");
    client.request("continue", "{\"threadId\":1}");
    expectStop(client, "breakpoint", 3);
    EXPECT_EQ(client.evaluate("ticks"), "6");
    const std::string logged = client.outputText();
    EXPECT_NE(logged.find("at 3 of 6\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("at 5 of 10\n"), std::string::npos) << logged;

    client.setBreakpoints("[{\"line\":7}]");
    client.request("continue", "{\"threadId\":1}");
    run.holdKey("space");
    expectStop(client, "breakpoint", 7);
    const JsonValue frames = client.request("stackTrace", "{\"threadId\":1}");
    EXPECT_EQ(textAt(frames, "body.stackFrames.0.name"), "jump()");
    EXPECT_EQ(textAt(frames, "body.stackFrames.1.name"), "key 44 (Space)");
    endSession(client, run);
}

// While the script is stopped the window stays and the clock stands:
// gettime() does not jump, and no ticks are counted for the stop. A pause
// stops an idle game and an endless loop, which goes on after continue.
TEST(Debug, PauseOfAnEndlessLoopAndTheClockStandsWhileStopped) {
    Game game(
        "int ticks;\n"
        "int tick() {\n"
        "    ticks = ticks + 1;\n"
        "}\n"
        "int main() {\n"
        "    createtimer(0, 10, tick);\n"
        "    createunit(0, 100, 100);\n"
        "}\n"
        "int spin() {\n"
        "    while (1) { }\n"
        "}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.start();
    sleepFor(0.5);
    client.request("pause", "{\"threadId\":1}");
    client.waitEvent("stopped");
    const int stoppedTicks = std::stoi(client.evaluate("ticks"));
    const int stoppedTime = std::stoi(client.evaluate("gettime()"));
    sleepFor(1.5);
    EXPECT_LT(std::stoi(client.evaluate("gettime()")) - stoppedTime, 300);
    EXPECT_TRUE(run.window().id != 0);
    client.request("continue", "{\"threadId\":1}");
    sleepFor(0.2);
    client.request("pause", "{\"threadId\":1}");
    client.waitEvent("stopped");
    // Ticks of 1 ms each: a burst for the stop would have counted 1500 more.
    EXPECT_LT(std::stoi(client.evaluate("ticks")) - stoppedTicks, 1000);
    EXPECT_LT(std::stoi(client.evaluate("gettime()")) - stoppedTime, 1200);

    // A pause while no script code runs stops between the events, with the
    // globals to look at; a step from there stops at the next script code.
    client.request("evaluate", "{\"expression\":\"deletetimer(0)\"}");
    client.request("continue", "{\"threadId\":1}");
    sleepFor(0.2);
    client.request("pause", "{\"threadId\":1}");
    client.waitEvent("stopped");
    const JsonValue idle = client.request("stackTrace", "{\"threadId\":1}");
    EXPECT_EQ(valueAt(idle, "body.stackFrames").items.size(), 1u);
    EXPECT_EQ(textAt(idle, "body.stackFrames.0.name"), "waiting for an event");
    EXPECT_TRUE(valueAt(client.request("evaluate", "{\"expression\":\"createtimer(1, 1, spin)\"}"), "success").boolean);
    client.request("next", "{\"threadId\":1}");
    expectStop(client, "step", 10);

    // The endless loop of that timer's function pauses and goes on.
    client.request("continue", "{\"threadId\":1}");
    sleepFor(0.3);
    client.request("pause", "{\"threadId\":1}");
    expectStop(client, "pause", 10);
    client.request("continue", "{\"threadId\":1}");
    sleepFor(0.3);
    client.request("pause", "{\"threadId\":1}");
    expectStop(client, "pause", 10);
    run.closeWindow();
    client.waitEvent("terminated");
    EXPECT_EQ(run.waitExit(), 0);
}

// Closing the window ends an endless main(), also while a breakpoint set
// before the start has every statement looked at.
TEST(Debug, ClosingTheWindowEndsAnEndlessLoopUnderABreakpoint) {
    Game game("int never() {\n    return 0;\n}\nint main() {\n    while (1) { }\n}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.start("[{\"line\":2}]");
    ASSERT_TRUE(run.window().id != 0);
    sleepFor(0.3);
    run.closeWindow();
    EXPECT_EQ(numberAt(client.waitEvent("exited"), "body.exitCode"), 0);
    EXPECT_EQ(run.waitExit(), 0);
}

// With the "script errors" filter a run-time error stops with its message
// where it is reported, before the run ends, and so does a timer's function
// that is not there; then the error shows as in run.
TEST(Debug, AScriptErrorStopsWithItsMessage) {
    Game game("int main() {\n    int zero;\n    print(10 / zero);\n}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.start("[]", "{}", "[\"errors\"]");
    const JsonValue stopped = client.waitEvent("stopped");
    EXPECT_EQ(textAt(stopped, "body.reason"), "exception");
    EXPECT_EQ(textAt(stopped, "body.text"), "X/0 Delenie na NULL");
    EXPECT_EQ(client.topLine(), 3);
    EXPECT_EQ(client.evaluate("zero"), "0");
    client.request("continue", "{\"threadId\":1}");
    EXPECT_TRUE(run.waitForTitle("Vok - error: " + game.folder() + "/" + scriptPath + ":3"));
    endSession(client, run, 1);  // as vok-dev run ends after an error

    // A timer that names a function the script lacks stops too, between runs.
    Game missing("int main() {\n    createtimer(1, 1000, nosuch);\n}\n");
    GameRun second = missing.startDevInteractive({"debug"});
    DapClient other(second, missing.folder());
    other.start("[]", "{}", "[\"errors\"]");
    EXPECT_EQ(textAt(other.waitEvent("stopped"), "body.text"), "nosuch() not found!");
    EXPECT_EQ(valueAt(other.request("stackTrace", "{\"threadId\":1}"), "body.stackFrames").items.size(), 1u);
    other.request("continue", "{\"threadId\":1}");
    EXPECT_TRUE(second.waitForTitle("Vok - error: " + missing.folder() + "/" + scriptPath + ":2"));
    endSession(other, second, 1);
}

// Breakpoints set before the script loads stand where they were put, and a
// save that moves the lines keeps them at the lines the user chose.
TEST(Debug, BreakpointsStandAcrossAReloadOnSave) {
    Game game("int main() {\n    print(\"one\");\n    print(\"two\");\n}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.start("[{\"line\":3},{\"line\":5}]");
    expectStop(client, "breakpoint", 3);
    client.request("continue", "{\"threadId\":1}");
    game.saveByRename(scriptPath, "int main() {\n\n\n    print(\"three\");\n    print(\"four\");\n}\n");
    // The first now stands at the next statement after line 3; the second,
    // which stood at no statement, at line 5.
    const JsonValue moved = client.waitEvent("breakpoint");
    EXPECT_EQ(numberAt(moved, "body.breakpoint.line"), 4);
    expectStop(client, "breakpoint", 4);
    client.request("continue", "{\"threadId\":1}");
    expectStop(client, "breakpoint", 5);
    // A quit asked from outside ends a stopped game too.
    run.terminate();
    EXPECT_EQ(numberAt(client.waitEvent("exited"), "body.exitCode"), 0);
    EXPECT_EQ(run.waitExit(), 0);
}

// Stepping into the game with stopOnEntry, for a client that counts lines and
// columns from 0, and the end: terminate ends the game and the client is told
// its status.
TEST(Debug, StopOnEntryAndTerminate) {
    Game game("int main() {\n    print(\"hi\");\n\n    print(\"ho\");\n}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.request("initialize", "{\"linesStartAt1\":false,\"columnsStartAt1\":false}");
    client.request("launch", "{\"stopOnEntry\":true}");
    client.waitEvent("initialized");
    EXPECT_EQ(numberAt(client.setBreakpoints("[{\"line\":2}]"), "body.breakpoints.0.line"), 3);
    client.request("configurationDone");
    expectStop(client, "entry", 1);
    EXPECT_EQ(numberAt(client.request("stackTrace", "{\"threadId\":1}"), "body.stackFrames.0.column"), 4);
    client.request("continue", "{\"threadId\":1}");
    expectStop(client, "breakpoint", 3);
    client.request("terminate");
    EXPECT_EQ(numberAt(client.waitEvent("exited"), "body.exitCode"), 0);
    client.waitEvent("terminated");
    EXPECT_EQ(run.waitExit(), 0);
}

// Run Without Debugging: the output comes, and neither a breakpoint nor the
// entry stops the game.
TEST(Debug, NoDebugStopsNowhere) {
    Game game("int main() {\n    print(\"hi\");\n}\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.request("initialize");
    client.request("launch", "{\"noDebug\":true,\"stopOnEntry\":true}");
    client.waitEvent("initialized");
    EXPECT_FALSE(valueAt(client.setBreakpoints("[{\"line\":2}]"), "body.breakpoints.0.verified").boolean);
    client.request("configurationDone");
    for (int i = 0; i < 100 && client.outputText().find("hi") == std::string::npos; ++i) sleepFor(0.05);
    EXPECT_NE(client.outputText().find("hi"), std::string::npos) << client.outputText();
    for (const JsonValue& event : client.events) EXPECT_NE(textAt(event, "event"), "stopped");
    endSession(client, run);
}

// Input that is no protocol gets an error response, or ends the session
// cleanly with a message on standard error; the game never runs on.
TEST(Debug, MalformedMessagesNeverCrashTheAdapter) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* errorOutput;  // null: an error response, and the session goes on
    };
    const std::string request = "{\"seq\":99,\"type\":\"request\",\"command\":\"threads\"}";
    const Case cases[] = {
        {"a header without a length", "Content-Type: json\r\n\r\n{}", "without a Content-Length"},
        {"a header with no colon", "Content-Length 12\r\n\r\n{}", "without a \":\""},
        {"a length that is no number", "Content-Length: 1e3\r\n\r\n{}", "no number of bytes"},
        {"a length of gigabytes", "Content-Length: 4000000000\r\n\r\n{}", "beyond the"},
        {"a header without end", std::string(5000, 'x'), "longer than"},
        {"a length beyond the input", "Content-Length: 100\r\n\r\n{}", "ended inside a message"},
        {"no JSON", "Content-Length: 5\r\n\r\n{seq:", nullptr},
        {"a request before initialize", "Content-Length: " + std::to_string(request.size()) + "\r\n\r\n" + request,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game("int main() { }\n");
        GameRun run = game.startDevInteractive({"debug"});
        DapClient client(run, game.folder());
        client.sendRaw(c.bytes);
        if (c.errorOutput) {
            run.closeInput();
            EXPECT_EQ(run.waitExit(), 0);
            EXPECT_NE(run.errorOutput().find(c.errorOutput), std::string::npos) << run.errorOutput();
            continue;
        }
        for (int i = 0; i < 100 && run.output().find("\"success\":false") == std::string::npos; ++i) sleepFor(0.05);
        EXPECT_NE(run.output().find("\"success\":false"), std::string::npos) << run.output();
        EXPECT_TRUE(valueAt(client.request("initialize"), "success").boolean);
        endSession(client, run);
    }

    // Unknown commands and wrong argument types after initialize, while the
    // game runs; then a broken header ends the game too.
    Game game("int main() { }\n");
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.start();
    EXPECT_EQ(textAt(client.request("fly"), "message"), "Unknown request: fly.");
    EXPECT_FALSE(valueAt(client.request("setBreakpoints", "{\"source\":3}"), "success").boolean);
    EXPECT_FALSE(valueAt(client.request("setBreakpoints", "[1,2]"), "success").boolean);
    EXPECT_FALSE(valueAt(client.request("evaluate", "{\"expression\":[]}"), "success").boolean);
    EXPECT_FALSE(valueAt(client.request("scopes", "{\"frameId\":1e300}"), "success").boolean);
    ASSERT_TRUE(run.window().id != 0);
    client.sendRaw("Content-Length: x\r\n\r\n");
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_NE(run.errorOutput().find("no number of bytes"), std::string::npos) << run.errorOutput();
}

// Arrays show their length and keep their number: setVariable leaves them
// alone, and they open into their elements, which it sets; a call that an evaluation makes in an outer frame frees only the
// arrays it made itself, not those of the frames it was lent room above.
TEST(Debug, ArraysShowTheirLengthAndOutliveAnEvaluationsCalls) {
    Game game("int grid[3];\n"             // 1
              "int twice(int k) {\n"       // 2
              "    int tmp[2];\n"          // 3
              "    tmp[0] = k * 2;\n"      // 4
              "    return tmp[0];\n"       // 5
              "}\n"                        // 6
              "int fill(int v[]) {\n"      // 7
              "    int buf[4];\n"          // 8
              "    buf[1] = 7;\n"          // 9
              "    v[0] = buf[1];\n"       // 10
              "    return 0;\n"            // 11
              "}\n"                        // 12
              "int main() {\n"             // 13
              "    fill(grid);\n"          // 14
              "    print(grid[0]);\n"      // 15
              "}\n");                      // 16
    GameRun run = game.startDevInteractive({"debug"});
    DapClient client(run, game.folder());
    client.request("initialize", "{}");
    client.request("launch", "{}");
    client.waitEvent("initialized");
    client.setBreakpoints("[{\"line\":10}]");
    client.request("configurationDone");
    expectStop(client, "breakpoint", 10);

    const JsonValue frames = client.request("stackTrace", "{\"threadId\":1}");
    const std::string inFill = writeJson(valueAt(frames, "body.stackFrames.0.id"));
    const std::string inMain = writeJson(valueAt(frames, "body.stackFrames.1.id"));
    const JsonValue scopes = client.request("scopes", "{\"frameId\":" + inFill + "}");
    const int locals = static_cast<int>(numberAt(scopes, "body.scopes.0.variablesReference"));
    EXPECT_EQ(variablesOf(client, locals), "v=int[3] buf=int[4] ");
    const JsonValue set = client.request("setVariable", "{\"variablesReference\":" + std::to_string(locals) +
                                                            ",\"name\":\"buf\",\"value\":\"5\"}");
    EXPECT_FALSE(valueAt(set, "success").boolean);

    // An array opens into its elements, page by page, and an element is set.
    const JsonValue listed = client.request("variables", "{\"variablesReference\":" + std::to_string(locals) + "}");
    const JsonValue buf = valueAt(listed, "body.variables.1");
    EXPECT_EQ(numberAt(buf, "indexedVariables"), 4);
    const int elements = static_cast<int>(numberAt(buf, "variablesReference"));
    EXPECT_EQ(variablesOf(client, elements), "[0]=0 [1]=7 [2]=0 [3]=0 ");
    const JsonValue element = client.request("setVariable", "{\"variablesReference\":" + std::to_string(elements) +
                                                                ",\"name\":\"[2]\",\"value\":\"buf[1] + 2\"}");
    EXPECT_EQ(textAt(element, "body.value"), "9");
    const JsonValue page = client.request(
        "variables", "{\"variablesReference\":" + std::to_string(elements) + ",\"start\":1,\"count\":2}");
    EXPECT_EQ(valueAt(page, "body.variables").items.size(), 2u);
    EXPECT_EQ(textAt(page, "body.variables.1.value"), "9");
    EXPECT_FALSE(valueAt(client.request("setVariable", "{\"variablesReference\":" + std::to_string(elements) +
                                                           ",\"name\":\"[4]\",\"value\":\"1\"}"),
                         "success").boolean);
    const JsonValue called = client.request("evaluate", "{\"expression\":\"twice(3)\",\"frameId\":" + inMain + "}");
    EXPECT_EQ(textAt(called, "body.result"), "6");
    EXPECT_EQ(client.evaluate("buf[1] + length(v)"), "10");
    client.request("continue", "{\"threadId\":1}");
    for (int i = 0; i < 100 && client.outputText().find('7') == std::string::npos; ++i) sleepFor(0.05);
    EXPECT_NE(client.outputText().find('7'), std::string::npos) << client.outputText();
    endSession(client, run);
}
