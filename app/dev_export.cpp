#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/dev_command_line.h"
#include "app/dev_commands.h"
#include "app/dev_game_files.h"
#include "app/dev_zip.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

static const char usage[] =
    "usage: vok-dev export --web [--zip] GAME OUTDIR\n"
    "       vok-dev export --linux GAME OUTDIR\n"
    "       vok-dev export --windows GAME OUTDIR\n"
    "Makes a copy of the game folder GAME that players can play without vok-dev:\n"
    "  --web     OUTDIR holds index.html, the runtime (vok.js, vok.wasm) and the game's\n"
    "            files packed (game.data, game.json), ready to upload as it is; try it\n"
    "            with 'python3 -m http.server' in OUTDIR\n"
    "  --zip     with --web, also OUTDIR.zip, for hosting sites that take one zip\n"
    "  --linux   OUTDIR holds vok, the shared libraries it needs, the game and a\n"
    "            launcher, play.sh, that starts it from any folder; also OUTDIR.tar.gz\n"
    "  --windows OUTDIR holds vok.exe beside the game's files, play.bat and a read-me:\n"
    "            a double-click on either plays the game; also OUTDIR.zip\n"
    "Exit status: 0 done, 1 it failed, 2 a wrong command line.\n";

// The runtime files that the web build makes, relative to the folder of this
// program, in the order tried (the build's and the installation's layout).
static const std::vector<const char*> webRuntimeFolders = {VOK_BUILD_WEB_FOLDER, VOK_INSTALLED_WEB_FOLDER};
static const std::vector<const char*> webRuntimeFiles = {"index.html", "vok.js", "vok.wasm"};
// vok.exe: beside vok-dev where vok-dev is the Windows one, else the Windows
// build's and the installation's.
static const std::vector<const char*> windowsRuntimeFolders = {".", VOK_BUILD_WINDOWS_FOLDER,
                                                               VOK_INSTALLED_WINDOWS_FOLDER};
static const std::vector<const char*> windowsRuntimeFiles = {"vok.exe"};

static int fail(const std::string& message) {
    std::fprintf(stderr, "vok-dev export: %s\n", message.c_str());
    return 1;
}

static bool readBytes(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return bool(in) || bytes.empty();
}

static bool writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// Each entry as a file under OUTDIR, its folders made; false (said) at the
// first that cannot be written.
static bool writeEntries(const std::string& outdir, const std::vector<ZipEntry>& entries) {
    std::error_code error;
    for (const ZipEntry& entry : entries) {
        const fs::path path = fs::path(outdir) / entry.name;
        fs::create_directories(path.parent_path(), error);
        if (!writeBytes(path, entry.bytes)) {
            fail("cannot write " + outdir + "/" + entry.name);
            return false;
        }
    }
    return true;
}

static std::string archiveName(const std::string& outdir, const char* extension) {
    std::string name = outdir;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name + extension;
}

// The game's regular files, by path relative to the game folder with '/', in
// a fixed order; links are left out, so that nothing from outside the folder
// is packed, and so are the export's folder and archives where they lie
// inside the game folder, so that an export does not take in the one before.
static std::vector<std::string> gameFiles(const fs::path& game, const std::string& outdir) {
    std::vector<std::string> files;
    std::error_code error;
    const fs::path out = fs::weakly_canonical(outdir, error);
    const fs::path zip = fs::weakly_canonical(archiveName(outdir, ".zip"), error);
    const fs::path tarball = fs::weakly_canonical(archiveName(outdir, ".tar.gz"), error);
    for (fs::recursive_directory_iterator it(game, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = fs::weakly_canonical(it->path(), error);
        if (path == out) it.disable_recursion_pending();
        if (path == out || path == zip || path == tarball) continue;
        if (!it->is_symlink(error) && it->is_regular_file(error))
            files.push_back(fs::relative(it->path(), game, error).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

static std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// The first of the folders, relative to this program's, that holds all the files.
static std::string findRuntime(const std::vector<const char*>& folders, const std::vector<const char*>& files) {
    const std::string executable = executablePath();
    if (executable.empty()) return "";
    for (const char* relative : folders) {
        const fs::path folder = (fs::path(executable).parent_path() / relative).lexically_normal();
        std::error_code error;
        bool complete = true;
        for (const char* file : files) complete = complete && fs::is_regular_file(folder / file, error);
        if (complete) return folder.string();
    }
    return "";
}


// The page, the runtime, and the game's files packed in one file with an index
// of paths, offsets and sizes that the page reads to lay them out again.
static int exportWeb(const fs::path& game, const std::string& outdir, bool zip) {
    const std::string runtime = findRuntime(webRuntimeFolders, webRuntimeFiles);
    if (runtime.empty()) return fail("the web runtime is not built: run tools/web-build.sh");
    std::vector<ZipEntry> entries;
    for (const char* file : webRuntimeFiles) {
        entries.push_back({file, ""});
        if (!readBytes(fs::path(runtime) / file, entries.back().bytes)) return fail("cannot read " + runtime + "/" + file);
    }
    ZipEntry data{"game.data", ""}, index{"game.json", "{\"files\": ["};
    for (const std::string& file : gameFiles(game, outdir)) {
        std::string bytes;
        if (!readBytes(game / file, bytes)) return fail("cannot read " + (game / file).string());
        index.bytes += (data.bytes.empty() && index.bytes.back() == '[' ? "\n  " : ",\n  ") +
                       std::string("{\"path\": ") + jsonString(file) + ", \"offset\": " +
                       std::to_string(data.bytes.size()) + ", \"size\": " + std::to_string(bytes.size()) + "}";
        data.bytes += bytes;
    }
    index.bytes += "\n]}\n";
    entries.push_back(std::move(data));
    entries.push_back(std::move(index));
    if (!writeEntries(outdir, entries)) return 1;
    if (zip && !writeZip(archiveName(outdir, ".zip"), entries)) return fail("cannot write " + archiveName(outdir, ".zip"));
    std::printf("Exported %s for the web into %s%s. Try it with\n    cd %s && python3 -m http.server\n",
                game.string().c_str(), outdir.c_str(), zip ? (" and " + archiveName(outdir, ".zip")).c_str() : "",
                outdir.c_str());
    return 0;
}

// The shared libraries that the dynamic loader gives `program`, except the C
// library's own, which must be the player's system's.
static std::vector<std::string> sharedLibraries(const std::string& program) {
    std::string listing;
    std::vector<std::string> libraries;
    if (runProgram({"ldd", program}, &listing) != 0) return libraries;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const size_t arrow = line.find(" => /");
        if (arrow == std::string::npos) continue;
        const std::string path = line.substr(arrow + 4, line.find(" (", arrow) - arrow - 4);
        const std::string name = fs::path(path).filename().string();
        static const char* const systemOwn[] = {"libc.so", "libm.so", "libdl.so", "libpthread.so", "librt.so",
                                                "ld-linux", "libresolv.so", "libutil.so"};
        bool own = false;
        for (const char* prefix : systemOwn) own = own || name.rfind(prefix, 0) == 0;
        if (!own) libraries.push_back(path);
    }
    return libraries;
}

static const char launcher[] =
    "#!/bin/sh\n"
    "# Plays the game with the vok and the libraries beside this file, from any folder.\n"
    "here=\"$(cd \"$(dirname \"$0\")\" && pwd)\"\n"
    "cd \"$here/game\" || exit 1\n"
    "LD_LIBRARY_PATH=\"$here/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}\" exec \"$here/bin/vok\" \"$@\"\n";

static int exportLinux(const fs::path& game, const std::string& outdir) {
    const std::string executable = executablePath();
    const fs::path vok = fs::path(executable).parent_path() / "vok";
    std::error_code error;
    if (executable.empty() || !fs::is_regular_file(vok, error)) return fail("cannot find vok beside vok-dev");
    const fs::path out(outdir);
    fs::create_directories(out / "bin", error);
    fs::create_directories(out / "lib", error);
    fs::copy_file(vok, out / "bin/vok", fs::copy_options::overwrite_existing, error);
    if (error) return fail("cannot write " + (out / "bin/vok").string() + ": " + error.message());
    for (const std::string& library : sharedLibraries(vok.string())) {
        fs::copy_file(library, out / "lib" / fs::path(library).filename(), fs::copy_options::overwrite_existing, error);
        if (error) return fail("cannot copy " + library + ": " + error.message());
    }
    for (const std::string& file : gameFiles(game, outdir)) {
        fs::create_directories((out / "game" / file).parent_path(), error);
        fs::copy_file(game / file, out / "game" / file, fs::copy_options::overwrite_existing, error);
        if (error) return fail("cannot copy " + (game / file).string() + ": " + error.message());
    }
    if (!writeBytes(out / "play.sh", launcher)) return fail("cannot write " + (out / "play.sh").string());
    fs::permissions(out / "play.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec, error);
    const fs::path absolute = fs::absolute(out, error).lexically_normal();
    const std::string tarball = archiveName(absolute.string(), ".tar.gz");
    const fs::path parent = absolute.has_filename() ? absolute.parent_path() : absolute.parent_path().parent_path();
    const std::string name = fs::path(archiveName(absolute.string(), "")).filename().string();
    if (runProgram({"tar", "-czf", tarball, "-C", parent.string(), name}, nullptr) != 0)
        return fail("cannot write " + tarball);
    std::printf("Exported %s for Linux into %s and %s. Play it with\n    %s/play.sh\n", game.string().c_str(),
                outdir.c_str(), tarball.c_str(), outdir.c_str());
    return 0;
}

static const char windowsReadMe[] =
    "To play, double-click vok.exe (or play.bat), which plays the game in this\r\n"
    "folder. Keep the folder's files together: vok.exe reads the game from them.\r\n"
    "What the game prints shows in the console window beside it.\r\n";

// A double-click on a program starts it in its own folder; play.bat does so
// from wherever it is started.
static const char windowsLauncher[] = "@echo off\r\ncd /d \"%~dp0\"\r\nvok.exe %*\r\n";

// vok.exe at the top of OUTDIR beside the game's files, as the game folder is
// laid out, so that vok.exe started in its own folder plays it; the zip holds
// the same under one folder of OUTDIR's name.
static int exportWindows(const fs::path& game, const std::string& outdir) {
    const std::string runtime = findRuntime(windowsRuntimeFolders, windowsRuntimeFiles);
    if (runtime.empty()) return fail("vok.exe is not built: run tools/windows-build.sh");
    std::vector<ZipEntry> entries{{"vok.exe", ""}, {"play.bat", windowsLauncher}, {"README.txt", windowsReadMe}};
    if (!readBytes(fs::path(runtime) / "vok.exe", entries[0].bytes)) return fail("cannot read " + runtime + "/vok.exe");
    for (const std::string& file : gameFiles(game, outdir)) {
        entries.push_back({file, ""});
        if (!readBytes(game / file, entries.back().bytes)) return fail("cannot read " + (game / file).string());
    }
    if (!writeEntries(outdir, entries)) return 1;
    const std::string zip = archiveName(outdir, ".zip");
    const std::string folder = fs::path(archiveName(outdir, "")).filename().string();
    for (ZipEntry& entry : entries) entry.name = folder + "/" + entry.name;
    if (!writeZip(zip, entries)) return fail("cannot write " + zip);
    std::printf("Exported %s for Windows into %s and %s. A player unpacks the zip and double-clicks vok.exe.\n",
                game.string().c_str(), outdir.c_str(), zip.c_str());
    return 0;
}

int runExportCommand(int argc, char** argv) {
    bool web = false, forLinux = false, forWindows = false, zip = false, help = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--web")
            web = true;
        else if (arg == "--linux")
            forLinux = true;
        else if (arg == "--windows")
            forWindows = true;
        else if (arg == "--zip")
            zip = true;
        else if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return badCommandLine("export", "unknown option '" + arg + "'");
        else
            folders.push_back(arg);
    }
    if (help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (int(web) + int(forLinux) + int(forWindows) != 1)
        return badCommandLine("export", "takes one target, --web, --linux or --windows");
    if (zip && !web) return badCommandLine("export", "--zip goes with --web");
    if (folders.size() != 2) return badCommandLine("export", "takes the game folder and the folder to write");
    const fs::path game(folders[0]);
    std::error_code error;
    if (!fs::is_regular_file(game / gameScriptFile, error))
        return fail(folders[0] + " holds no " + gameScriptFile + ": it is no game folder");
    if (fs::exists(folders[1], error) && fs::equivalent(folders[0], folders[1], error))
        return fail("the folder to write is the game folder");
    if (forWindows) return exportWindows(game, folders[1]);
    return web ? exportWeb(game, folders[1], zip) : exportLinux(game, folders[1]);
}
