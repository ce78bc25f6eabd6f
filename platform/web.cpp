// The platform in a web page (emscripten). There are no signals, processes or
// file watches; the page stands in for the terminal: its Stop button is the
// quit request, its input line standard input (Module.vokInput, a queue of
// bytes), its console pane standard output. Waits sleep through
// emscripten_sleep, which hands the tab back to the browser meanwhile.
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/platform.h"

struct WebChild {
    std::string output;  // what the work wrote
    size_t read = 0;     // how much of it was handed on
    size_t bound = 0;
    int status = 0;
};

struct WebPlatformState {
    void (*onQuit)() = nullptr;
    std::map<long, WebChild> children;  // by id
    long nextChild = 1;
};
static WebPlatformState web;

// The page's Stop button.
extern "C" EMSCRIPTEN_KEEPALIVE void vok_request_quit() {
    if (web.onQuit) web.onQuit();
}

void handleQuitSignals(void (*onQuit)()) { web.onQuit = onQuit; }

// The bytes waiting in the page's input queue; -1 without a page (under node,
// where standard input is the process's own and reads wait as anywhere).
EM_JS(int, pageInputWaiting, (), { return Module.vokInput ? Module.vokInput.length : -1; });

// Unbuffered, stdio asks the page for one byte at a time, and only when the
// queue holds one; so whether a read would wait is the queue's length alone.
void openClosedStandardFiles() { std::setvbuf(stdin, nullptr, _IONBF, 0); }

bool standardInputBufferEmpty() { return pageInputWaiting() == 0 && !std::feof(stdin); }

bool waitForStandardInput(int milliseconds) {
    if (pageInputWaiting() != 0) return true;
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    return pageInputWaiting() != 0;
}

int redirectStandardOutput(std::FILE*) { return -1; }
void restoreStandardOutput(int) {}

std::string executablePath() { return ""; }

int runProgram(const std::vector<std::string>&, std::string*) { return -1; }

// The page's heap is one block that is never handed back: nothing to hold off.
void keepFreedHeapMemory() {}

void sleepUntil(std::chrono::steady_clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    emscripten_sleep(static_cast<unsigned>(std::max<long long>(0, left.count())));
}

// Output waiting in stdio's buffer shows too, as the page draws.
void letHostRun() {
    std::fflush(stdout);
    emscripten_sleep(0);
}

// The work runs here, at its start, into memory; the bound stops a result that
// would grow without end.
bool writeToParent(int output, const char* data, size_t size) {
    auto found = web.children.find(output);
    if (found == web.children.end()) return false;
    WebChild& child = found->second;
    if (child.output.size() + size > child.bound) return false;
    child.output.append(data, size);
    return true;
}

bool startChild(PlatformChild& child, const ChildWork& work) {
    const long id = web.nextChild++;
    web.children[id].bound = work.outputBound;
    const int status = work.run(work.context, static_cast<int>(id));
    web.children[id].status = status;
    child = PlatformChild{id, static_cast<int>(id), true, status};
    return true;
}

ChildOutput readFromChild(PlatformChild& child, char* buffer, size_t size, int, size_t& got) {
    auto found = web.children.find(child.id);
    if (found == web.children.end()) return ChildOutput::Failed;
    WebChild& work = found->second;
    got = std::min(size, work.output.size() - work.read);
    if (got == 0) return ChildOutput::End;
    std::memcpy(buffer, work.output.data() + work.read, got);
    work.read += got;
    return ChildOutput::Data;
}

bool childSucceeded(PlatformChild& child) { return child.status == 0; }

void endChild(PlatformChild& child) {
    web.children.erase(child.id);
    child = PlatformChild{};
}

int startFolderWatcher() { return -1; }
int addFolderWatch(int, const std::string&) { return -1; }
bool takeWatchEvents(int, std::vector<WatchEvent>& events) {
    events.clear();
    return false;
}
bool waitForWatchEvents(int, int) { return false; }
void stopFolderWatcher(int) {}

// A page has no folder that outlives it: its saves are not kept. Under node,
// as the comparison with the native build runs the interpreter, the host's
// own folders are there (NODERAWFS), and the host's environment names them.
EM_JS(char*, hostDataFolder, (), {
    if (typeof process === "undefined" || !process.env) return 0;
    const data = process.env.XDG_DATA_HOME;
    const home = process.env.HOME;
    const folder = data && data[0] === "/" ? data : home && home[0] === "/" ? home + "/.local/share" : "";
    return folder ? allocateUTF8(folder) : 0;
});

std::string userDataFolder() {
    char* folder = hostDataFolder();
    if (!folder) return "";
    const std::string path = folder;
    std::free(folder);
    return path;
}

// Only under node, on the host's files: a new file renamed over the old one,
// which is as whole, though the host's flushes are not asked for.
bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& failure) {
    const std::string newFile = path + ".new";
    std::FILE* file = std::fopen(newFile.c_str(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = file && std::fclose(file) == 0;
    if (written && closed && std::rename(newFile.c_str(), path.c_str()) == 0) return true;
    failure = std::strerror(errno);
    std::remove(newFile.c_str());
    return false;
}
