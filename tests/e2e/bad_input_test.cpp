// Bad input of every kind on the real vok: scripts that are no scripts,
// images and fonts that are broken, a standard input that is closed. Each ends
// with its documented message and exit status; nothing crashes.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "harness.h"

namespace {

constexpr Rgb grey{100, 100, 100};          // texts until a script recolours them
constexpr char fullBlock[] = "\xE2\x96\x88";  // a text of it fills its rectangle
constexpr char loadFailure[] = "Error buffer long jump\nFailed to load script.txt";

// Bytes of a fixed pseudo-random sequence; std::mt19937 yields the same numbers
// everywhere.
std::string randomBytes(size_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The bytes that a text of hexadecimal digits spells.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

// What an image that does not load prints: the loader's message, then the
// picture list's own, each with SDL's error text.
std::string unloadedImage(const std::string& path, const std::string& error, const char* listMessage) {
    return "\n1Unable to load image " + path + "! SDL Error: " + error + listMessage + path + ".   " + error;
}

}  // namespace

// Random bytes are no script: the load fails at the first byte that starts no
// token, or, when a NUL ends the text before one, the load finds no main().
TEST(BadInput, ScriptsOfRandomBytesEndWithStatusOne) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        Game game(randomBytes(4096, seed));
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 1);
        std::string output = run.output();
        bool loadFailed = output.find(" in line ") != std::string::npos && endsWith(output, loadFailure);
        EXPECT_TRUE(loadFailed || output == "main() not found!\n") << output;
    }
}

TEST(BadInput, AMegabyteScriptIsReadAndRunWhole) {
    const std::string statement = "n = n + 1;\n";
    std::string script = "int n;\nint main() {\n";
    int statements = 0;
    for (; script.size() < (size_t{1} << 20); ++statements) script += statement;
    script += "print(n); exitgame(); }\n";
    Game game(script);
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(30), 0);
    EXPECT_EQ(run.output(), std::to_string(statements));
}

// A NUL byte ends the script text: what follows it is not read, so the brace
// that main() opened is never closed.
TEST(BadInput, ANulInTheMiddleOfTheScriptEndsItsText) {
    Game game(std::string("int main() {\n  print(1);") + '\0' + " print(2);\n}\nint f() { }\n");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), std::string("\nNon-balanced '{}' in line 1\n\n  print(1);") + loadFailure);
}

TEST(BadInput, AScriptThatIsAFolderDoesNotOpen) {
    Game game("");
    game.removeFile("levels/level1/script.txt");
    game.writeFile("levels/level1/script.txt/inside", "");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "Cant open file: levels/level1//script.txt\nFailed to load script.txt");
}

// The selection frame, the unit image and a script picture, all broken the same
// way: each is reported, and the game goes on with nothing of them drawn. The
// unit is there all the same: a click on it selects it.
TEST(BadInput, BrokenImagesArePrintedAndTheGameGoesOn) {
    struct Case {
        const char* broken;
        std::string (*spoil)(std::string bmp);
        const char* error;  // SDL's text
    };
    const Case cases[] = {
        {"truncated", [](std::string bmp) { return bmp.substr(0, 54 + 100); }, "Error reading from datastream"},
        {"cut in its header", [](std::string bmp) { return bmp.substr(0, 30); }, "Error reading from datastream"},
        {"with a negative size",
         [](std::string bmp) {
             bmp.replace(18, 8, std::string("\xEC\xFF\xFF\xFF\xEC\xFF\xFF\xFF", 8));  // -20 × -20
             return bmp;
         },
         "BMP file with bad dimensions (-20x-20)"},
        {"with a size too large for memory",
         [](std::string bmp) {
             bmp.replace(18, 8, std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8));
             return bmp;
         },
         "Out of memory"},
        {"with the bits of no pixel format",
         [](std::string bmp) {
             bmp[28] = 7;
             return bmp;
         },
         "7-bpp BMP images are not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        Game game("int main() { print(loadimage(\"broken.bmp\")); showimage(0, 1); changesizeimage(0, 640, 480);"
                  " print(createunit(0, 100, 100)); }");
        game.writeBmp("broken.bmp", 20, 20, Rgb{200, 30, 30});
        const std::string broken = c.spoil(game.readFile("broken.bmp"));
        for (const char* path : {"levels/level1/broken.bmp", "levels/level1/img/peon.bmp", "SysPics/select.bmp"})
            game.writeFile(path, broken);
        GameRun run = game.start();
        const std::string expected = unloadedImage("SysPics/select.bmp", c.error, "\nCant load SYSimage: ") +
                                     unloadedImage("levels/level1/broken.bmp", c.error, "\nCant load image: ") +
                                     "0\n1Unable to load image levels/level1/img/peon.bmp! SDL Error: " + c.error +
                                     "0";
        ASSERT_TRUE(run.waitForOutput(expected));
        ASSERT_TRUE(run.waitForColor(107, 107, white));
        run.moveMouse(107, 107);
        run.click(1);
        EXPECT_TRUE(run.waitForOutput(expected + "\nChoosen=1"));
        EXPECT_TRUE(isColor(run.screenshot().pixel(320, 240), white));
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
    }
}

// Tiny files that crashed the decoders, hung one or made them allocate
// gigabytes: each is refused with the loader's message, as a script picture,
// and (the TGA excepted, which is known by its name alone) as the unit image
// and the selection frame, and the game goes on.
TEST(BadInput, ImagesThatBrokeTheDecodersAreRefusedAndTheGameGoesOn) {
    std::string bmp = "BM" + std::string(12, '\0');
    for (uint32_t field : {40u, 60000u, 60000u}) bmp += std::string(reinterpret_cast<const char*>(&field), 4);
    bmp += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    bmp.resize(4096, '\x80');
    struct Case {
        const char* file;
        std::string bytes;
        const char* error;  // SDL's text
    };
    const Case cases[] = {
        {"crash.gif", fromHex("47494638396140004000800000000000ffffff2c000000004000400000020404a00909003b"),
         "invalid LWZ data"},
        {"tall.tga",  // 16384 x 32769 at 32 bits
         std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x00\x40\x01\x80\x20\0", 18) + std::string(64, '\xff'),
         "Out of memory"},
        {"endless.png",  // a cHRM chunk of 1 MiB in a file of 73 bytes
         fromHex("89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73001000006348524d") +
             std::string(32, '\0'),
         "Error reading from datastream"},
        {"crash.lbm",  // a header of 9 planes and a colour map behind a chunk length of 0xFFFFFFFF
         fromHex("464f524d0000015e494c424d4a554e4bffffffff424d48440000001400400004000000000900000000000a0b00400004"
                 "434d415000000006000000000000424f445900000120") +
             std::string(288, '\xff'),
         "colormap size is too large"},
        {"huge.bmp", bmp, "Out of memory"},
        {"huge.pgm", "P5 60000 60000 255\n", "Out of memory"},
        {"huge.xpm", "/* XPM */\nstatic char *huge[] = {\n\"60000 60000 1 1\",\n\"a c #FF0000\",\n};\n",
         "Unsupported image format"},
        {"huge.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16000\" height=\"16000\">"
         "<rect width=\"1\" height=\"1\"/></svg>",
         "Unsupported image format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const bool byContent = std::string(c.file).find(".tga") == std::string::npos;
        Game game(std::string("int main() { print(loadimage(\"") + c.file +
                  "\")); print(createunit(0, 100, 100)); print(\"on\"); }");
        game.writeFile(std::string("levels/level1/") + c.file, c.bytes);
        if (byContent)
            for (const char* path : {"levels/level1/img/peon.bmp", "SysPics/select.bmp"}) game.writeFile(path, c.bytes);
        GameRun run = game.start();
        const std::string path = std::string("levels/level1/") + c.file;
        std::string expected = unloadedImage(path, c.error, "\nCant load image: ") + "0";
        if (byContent)
            expected = unloadedImage("SysPics/select.bmp", c.error, "\nCant load SYSimage: ") + expected +
                       "\n1Unable to load image levels/level1/img/peon.bmp! SDL Error: " + c.error;
        ASSERT_TRUE(run.waitForOutput(expected + "0\non"));
        EXPECT_EQ(run.output(), expected + "0\non");
        EXPECT_TRUE(run.waitForColor(320, 240, white));
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
    }
}

// An arial.ttf of random bytes, a FIFO that nobody writes (whose opening
// waited for ever) or a folder: start-up stops at once.
TEST(BadInput, AnArialTtfThatIsNoFontStopsStartUp) {
    enum Made { RandomBytes, Fifo, Folder };
    for (Made made : {RandomBytes, Fifo, Folder}) {
        SCOPED_TRACE(made);
        Game game("int main() { }");
        const std::string path = game.folder() + "/arial.ttf";
        std::remove(path.c_str());
        if (made == RandomBytes) game.writeFile("arial.ttf", randomBytes(20000, 4));
        const int status = made == Fifo ? mkfifo(path.c_str(), 0644) : made == Folder ? mkdir(path.c_str(), 0755) : 0;
        EXPECT_EQ(status, 0);
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 1);
        EXPECT_EQ(run.output(), "Cant load arial.ttf font!\nCant load font!\nFailed to initialize!");
        EXPECT_FALSE(run.windowWasShown());
    }
}

// The font library opens a font whose file is cut short; its texts draw
// whatever the part that is there gives, and the game goes on.
TEST(BadInput, ATruncatedArialTtfStillRuns) {
    Game game(std::string("int main() { createtext(\"") + fullBlock + " Vok\", 100, 100, 200, 100); print(\"up\"); }");
    game.writeFile("arial.ttf", game.readFile("arial.ttf").substr(0, 30000));
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput("\nup"));
    run.window();
    sleepFor(0.5);
    EXPECT_TRUE(run.running());
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// changeallfont with a file that is no font, with a FIFO that nobody writes,
// and with the game's own font at the sizes 0 and -5: each is reported, and
// texts keep the font they had.
TEST(BadInput, ChangeAllFontKeepsTheFontItCannotReplace) {
    Game game(std::string("int main() { createtext(\"") + fullBlock +
              "\", 100, 100, 200, 100); changeallfont(\"nofont.ttf\", 12); changeallfont(\"fifo.ttf\", 12);"
              " changeallfont(\"arial.ttf\", 0); changeallfont(\"arial.ttf\", -5); print(\"on\"); }");
    game.writeFile("nofont.ttf", randomBytes(20000, 5));
    ASSERT_EQ(mkfifo((game.folder() + "/fifo.ttf").c_str(), 0644), 0);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(200, 150, grey));
    EXPECT_EQ(run.output(),
              "Cant load nofont.ttf font!Cant load fifo.ttf font!Cant load arial.ttf font!Cant load arial.ttf font!"
              "\non");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// Standard input closed by the other side while getnum waits, and before
// getche: getnum gives 0 and getche -1, and the game goes on.
TEST(BadInput, ClosedStandardInputEndsTheWaitOfGetcheAndGetnum) {
    Game game("int main() { print(\"?\"); print(getche()); print(\"#\"); print(getnum()); print(getche());"
              " print(\"!\"); }");
    GameRun run = game.startInteractive();
    ASSERT_TRUE(run.waitForOutput("\n?"));
    run.sendInput("x");
    ASSERT_TRUE(run.waitForOutput("\n?120\n#"));
    run.closeInput();
    EXPECT_TRUE(run.waitForOutput("\n?120\n#0-1\n!"));
    EXPECT_TRUE(run.waitForColor(320, 240, white));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// Started with no standard input at all: getche gives -1 and getnum 0, as at
// the end of the input, rather than reading some file that vok opened.
TEST(BadInput, NoStandardInputAtAllIsTheEndOfTheInput) {
    Game game("int main() { print(getche()); print(getnum()); print(getche()); exitgame(); }");
    GameRun run = game.startWithInputClosed();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "-10-1");
}
