// Sounds in the running game, heard through SDL's disk audio driver: the
// mixed output is written to a file, read back once the game has ended.
#include <sys/stat.h>

#include <cstdlib>

#include "harness.h"
#include "sound_files.h"

namespace {

// The game's audio goes to a file of the game folder (or, for a path that
// cannot be written, to no device at all) while the object lives.
struct DiskAudio {
    std::string path;
    DiskAudio(const Game& game, const std::string& name) : path(game.folder() + "/" + name) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

// Runs the script until it has printed `done` and the device has had the
// time to play `listen` seconds more (half a second of sound at least, by
// default), then ends it as a player would.
void playUntilHeard(Game& game, const std::string& done, double listen = 1.5) {
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput(done));
    sleepFor(listen);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), done);
}

TEST(Sound, PlayedSoundsAreHeardAtTheirVolume) {
    // The tones are at half of full scale; the volume scales them, 128 being
    // the whole, and an index that names nothing plays nothing.
    struct Case { const char* file; const char* play; double lowest, highest; };
    const Case cases[] = {
        {"tone.wav", "playsound(s, 128)", 0.45, 0.55},  {"tone.ogg", "playsound(s, 128)", 0.40, 0.60},
        {"tone.wav", "playsound(s, 1000)", 0.45, 0.55}, {"tone.wav", "playsound(s, 64)", 0.22, 0.28},
        {"tone.wav", "playsound(s, 0)", 0, 0},          {"tone.wav", "playsound(s, -5)", 0, 0},
        {"tone.wav", "playsound(s + 1, 128)", 0, 0},    {"tone.wav", "playsound(-1, 128)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.play);
        Game game(std::string("int s; int main() { s = loadsound(\"") + c.file + "\"); print(s); print(" + c.play +
                  "); }");
        game.writeFile("levels/level1/tone.wav", waveFile(Tone{}));
        game.writeFile("levels/level1/tone.ogg", oggFile(Tone{}));
        DiskAudio audio(game, "audio.raw");
        playUntilHeard(game, "00");
        const double level = peakLevel(game.readFile("audio.raw"));
        EXPECT_GE(level, c.lowest);
        EXPECT_LE(level, c.highest);
    }
}

TEST(Sound, FilesThatDoNotLoadGiveMinusOneWithTheReasonAndTheGameGoesOn) {
    const std::string wave = waveFile(Tone{});
    const std::string ogg = oggFile(Tone{});
    std::string badChecksum = ogg;
    badChecksum[ogg.size() - 1] ^= 1;
    // A WAVE file at 1000 Hz decodes to 44 times as many frames at the device's rate.
    std::string slow = waveFile(Tone{1000, 1, 2200, 0.5});
    enum Made { File, Nothing, Folder, Fifo };
    struct Case { const char* file; Made made; std::string bytes; const char* reason; };
    const Case cases[] = {
        {"missing.wav", Nothing, "", "Couldn't open levels/level1/missing.wav"},
        {"garbage.wav", File, "not a sound at all", "Unrecognized audio format"},
        {"empty.ogg", File, "", "Unrecognized audio format"},
        {"cut.wav", File, wave.substr(0, wave.size() / 2), "WAVE data chunk cut short"},
        {"cut.ogg", File, ogg.substr(0, ogg.size() - 10), "Ogg page cut short or out of place"},
        {"flipped.ogg", File, badChecksum, "Ogg page with a wrong checksum"},
        {"folder.wav", Folder, "", "Not a regular file"},
        // A FIFO that nobody writes: reading it would wait for ever.
        {"fifo.wav", Fifo, "", "Not a regular file"},
        {"slow.wav", File, slow, "Not enough room for the sound: sounds take at most 256 MB together"},
    };
    std::string script = "int main() {";
    std::string expected;
    for (const Case& c : cases) {
        script += std::string(" print(loadsound(\"") + c.file + "\"));";
        expected += std::string("\nCant load sound: levels/level1/") + c.file + ".   " + c.reason + "-1";
    }
    Game game(script + " print(\"on\"); }");
    for (const Case& c : cases) {
        const std::string path = game.folder() + "/levels/level1/" + c.file;
        if (c.made == File) game.writeFile(std::string("levels/level1/") + c.file, c.bytes);
        if (c.made == Folder) {
            EXPECT_EQ(mkdir(path.c_str(), 0755), 0);
        } else if (c.made == Fifo) {
            EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
        }
    }
    DiskAudio audio(game, "audio.raw");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput(expected + "\non"));
    EXPECT_TRUE(run.window().id != 0);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected + "\non");
}

TEST(Sound, ARunHoldsAtMost4096Sounds) {
    Game game("int i; int last; int main() { for (i = 0; i < 4097; i = i + 1) { last = loadsound(\"tiny.wav\"); }"
              " print(last); print(loadsound(\"tiny.wav\")); }");
    game.writeFile("levels/level1/tiny.wav", waveFile(Tone{8000, 1, 0.01, 0.5}));
    DiskAudio audio(game, "audio.raw");
    const std::string refused = "\nCant load sound: levels/level1/tiny.wav.   Too many sounds loaded-1";
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput(refused + refused));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), refused + refused);
}

// A restart under vok-dev run stops the sounds of the run before and frees
// them: the new run's first sound is 0 again, and the end of the audio is quiet.
TEST(Sound, ARestartStopsAndForgetsTheSoundsOfTheRunBefore) {
    Game game("int main() { playsound(loadsound(\"long.wav\"), 128); print(\"old\"); }");
    game.writeFile("levels/level1/long.wav", waveFile(Tone{22050, 1, 30, 0.5}));
    DiskAudio audio(game, "audio.raw");
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForOutput("old"));
    sleepFor(0.5);
    game.saveByRename("levels/level1/script.txt", "int main() { print(loadsound(\"long.wav\")); print(\"new\"); }");
    ASSERT_TRUE(run.waitForOutput("0\nnew"));
    sleepFor(1.0);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    const std::string written = game.readFile("audio.raw");
    const size_t halfSecond = 44100 * 4 / 2;
    ASSERT_GT(written.size(), 2 * halfSecond);
    EXPECT_GT(peakLevel(written), 0.45);
    EXPECT_EQ(peakLevel(written.substr(written.size() - halfSecond)), 0);
}

// The level of the audio between two moments, in seconds from its start.
double levelBetween(const std::string& written, double from, double to) {
    const size_t second = 44100 * 4;
    const size_t begin = std::min(written.size(), static_cast<size_t>(from * second) / 4 * 4);
    const size_t end = std::min(written.size(), static_cast<size_t>(to * second) / 4 * 4);
    return peakLevel(written.substr(begin, end - begin));
}

// A short tone looped plays on past its end, and stopping it ends it: by its
// index, or with every sound. Music (a long Ogg stream, played while it
// decodes) loops and stops alike.
TEST(Sound, LoopedSoundsPlayOnUntilTheyAreStopped) {
    struct Case { const char* file; const char* stop; };
    const Case cases[] = {
        {"tone.wav", "stopsound(s)"}, {"tone.wav", "stopallsounds()"},
        {"music.ogg", "stopsound(s)"}, {"music.ogg", "stopallsounds()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.stop);
        Game game(std::string("int s; int stop() { ") + c.stop + "; print(\"stopped\"); }"
                  " int main() { s = loadsound(\"" + c.file + "\"); loopsound(s, 128); stopsound(s + 1);"
                  " createtimer(1, 20000, stop); }");
        game.writeFile("levels/level1/tone.wav", waveFile(Tone{22050, 1, 0.3, 0.5}));
        game.writeFile("levels/level1/music.ogg", oggFile(Tone{8000, 1, 40, 0.5, 2.0}));
        DiskAudio audio(game, "audio.raw");
        playUntilHeard(game, "\nstopped");
        const std::string written = game.readFile("audio.raw");
        ASSERT_GT(written.size(), size_t{44100 * 4 * 3});
        EXPECT_GT(levelBetween(written, 0.4, 1.6), 0.4);
        EXPECT_EQ(levelBetween(written, written.size() / (44100.0 * 4) - 0.5, 1e9), 0);
    }
}

// Music starts again from its beginning at its end: a tone at the start of 31
// quiet seconds is heard again after them.
TEST(Sound, LoopedMusicStartsAgainAtItsEnd) {
    Game game("int main() { loopsound(loadsound(\"music.ogg\"), 128); print(\"on\"); }");
    game.writeFile("levels/level1/music.ogg", oggFile(Tone{8000, 1, 31, 0.5, 0.5}));
    DiskAudio audio(game, "audio.raw");
    playUntilHeard(game, "\non", 33.0);
    const std::string written = game.readFile("audio.raw");
    ASSERT_GT(written.size(), size_t{44100 * 4 * 32});
    EXPECT_GT(levelBetween(written, 0, 1), 0.4);
    EXPECT_EQ(levelBetween(written, 2, 30), 0);
    EXPECT_GT(levelBetween(written, 30, 33), 0.4);
}

// Music whose packets are damaged after its first seconds loads (its pages
// are whole), plays up to the damage and leaves the game playing.
TEST(Sound, DamagedMusicPlaysUpToWhereItBreaks) {
    Game game("int main() { loopsound(loadsound(\"damaged.ogg\"), 128); print(\"on\"); }");
    const std::string whole = oggFile(Tone{8000, 1, 40, 0.5});
    game.writeFile("levels/level1/damaged.ogg", oggFile(Tone{8000, 1, 40, 0.5}, whole.size() / 10));
    DiskAudio audio(game, "audio.raw");
    playUntilHeard(game, "\non", 3.0);
    EXPECT_GT(levelBetween(game.readFile("audio.raw"), 0, 1), 0.4);
}

// Long Ogg files load without being decoded and hold only their own bytes:
// 100 loads of 10 minutes of sound, which decoded would take gigabytes.
TEST(Sound, LongOggFilesLoadAsMusicWithinTheBound) {
    Game game("int i; int last; int main() { for (i = 0; i < 100; i = i + 1) { last = loadsound(\"long.ogg\"); }"
              " print(last); }");
    game.writeFile("levels/level1/long.ogg", oggFile(Tone{8000, 1, 600, 0.5, 0}));
    DiskAudio audio(game, "audio.raw");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput("99"));
    EXPECT_LT(run.peakResidentKb(), 200 * 1024);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "99");
}

TEST(Sound, WithoutAnAudioDeviceSoundsLoadAndTheGamePlaysSilently) {
    Game game("int main() { print(loadsound(\"tone.wav\")); print(playsound(0, 128)); print(\"on\"); }");
    game.writeFile("levels/level1/tone.wav", waveFile(Tone{}));
    DiskAudio audio(game, "no/such/folder/audio.raw");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput("00\non"));
    EXPECT_TRUE(run.window().id != 0);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "00\non");
}

}  // namespace
