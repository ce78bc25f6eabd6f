// tests/e2e/dap_client.h: a small client of the Debug Adapter Protocol over a
// run of vok-dev debug, as an editor speaks it: framed requests on the
// adapter's standard input, responses and events read from its output.
//
//   GameRun run = game.startDevInteractive({"debug"});
//   DapClient client(run, game.folder());
//   client.start({{"line", 3}});            // initialize, launch, breakpoints, configurationDone
//   JsonValue stopped = client.waitEvent("stopped");
//   EXPECT_EQ(client.topLine(), 3);
#pragma once
#include <string>
#include <vector>

#include "debugger/json.h"
#include "harness.h"

class DapClient {
public:
    // For a run in that game folder.
    DapClient(GameRun& run, const std::string& folder) : run(run), folder(folder) {}

    // Sends a request with these arguments (JSON text) and waits for its
    // response; a failure and a null value on timeout.
    JsonValue request(const std::string& command, const std::string& arguments = "{}");
    // Bytes as they are, for malformed input.
    void sendRaw(const std::string& bytes) { run.sendInput(bytes); }
    // Takes the first event of that name not taken yet, waiting for it; a
    // failure and a null value on timeout.
    JsonValue waitEvent(const std::string& event, double timeout = defaultTimeout);
    // Every output event's text so far, in order.
    std::string outputText();

    // initialize, launch (with these launch arguments), the breakpoints (JSON
    // array text) in the level script, the exception filters, configurationDone.
    void start(const std::string& breakpoints = "[]", const std::string& launchArguments = "{}",
               const std::string& filters = "[]");
    // Sets the breakpoints (JSON array text) in the level script, named by
    // its absolute path as editors name it; gives the response.
    JsonValue setBreakpoints(const std::string& breakpoints);

    // Of the stopped script: the top frame's line, and an expression's value
    // there (or the error's message).
    int topLine();
    std::string evaluate(const std::string& expression);

    std::vector<JsonValue> events;  // received, not taken
private:
    // Reads what has come.
    void readMessages();
    // Takes the first of the messages whose value at `path` is `value`, waiting
    // for it; false on timeout.
    bool takeWhenThere(std::vector<JsonValue>& messages, const std::string& path, const JsonValue& value,
                       double timeout, JsonValue& taken);
    GameRun& run;
    std::string folder;
    size_t framedUpTo = 0;
    std::vector<JsonValue> responses;
    std::string allOutput;
    int nextSeq = 1;
};

// The value at a path of member names and array indexes ("body.stackFrames.0.line"),
// or a null value.
JsonValue valueAt(const JsonValue& value, const std::string& path);
std::string textAt(const JsonValue& value, const std::string& path);
double numberAt(const JsonValue& value, const std::string& path);
