// Game texts and the font through script text, without a window.
#include <gtest/gtest.h>

#include "app/run_reset.h"
#include "scene/scene.h"
#include "scene/text.h"
#include "script_run.h"

namespace {

constexpr char freeFont[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

struct GameTexts : testing::Test {
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }
};

TEST_F(GameTexts, IdsCountUpFromZeroAndAreNeverReused) {
    ScriptRun run = runScript(
        "int main() { print(getlastgametext());\n"
        "  print(createtext(\"one\", 1, 2, 3, 4)); print(createtext(\"two\", 5, 6, 7, 8));\n"
        "  print(getlastgametext()); deletetext(0); print(getlastgametext());\n"
        "  print(createtext(\"three\", 0, 0, 0, 0)); }");
    // Read as 0, 0, 1, 1, 1, 2: the last id is 0 before anything is created, stays 1 after text 0
    // is deleted, and the third text takes 2, not the freed 0.
    EXPECT_EQ(run.output, "001112");
    ASSERT_EQ(scene.gameTexts.size(), 2u);
    const GameText& two = scene.gameTexts.at(1);
    EXPECT_EQ(two.text, "two");
    EXPECT_EQ(two.id, 1);
    EXPECT_FALSE(two.hidden);
    EXPECT_EQ(two.rect.x, 5);
    EXPECT_EQ(two.rect.h, 8);
}

TEST_F(GameTexts, AnIdThatNamesNoTextFilesADefaultTextThatTakesANewId) {
    ScriptRun run = runScript("int main() { print(getgametextx(7)); print(getlastgametext()); }");
    // The first 0 is the x of the new default, the second the id it has just drawn.
    EXPECT_EQ(run.output, "00");
    ASSERT_EQ(scene.gameTexts.count(7), 1u);
    const GameText& filed = scene.gameTexts.at(7);
    EXPECT_EQ(filed.id, 0);
    EXPECT_TRUE(filed.hidden);
    EXPECT_EQ(filed.text, "");
    EXPECT_EQ(scene.textIds.next, 1);

    // The default is reached again, not made again.
    runScript("int main() { movegametext(7, 3, 4); setgametextwh(7, 5, 6); hidetext(7, 0); }");
    EXPECT_EQ(scene.textIds.next, 1);
    EXPECT_FALSE(scene.gameTexts.at(7).hidden);
    EXPECT_EQ(runScript("int main() { print(getgametextx(7)); print(getgametexty(7)); }").output, "34");
    EXPECT_EQ(scene.gameTexts.at(7).rect.w, 5);
}

TEST_F(GameTexts, DeletingRemovesTheEntryFiledUnderTheRecordsOwnId) {
    // The default filed under 9 takes id 2, so the entry under key 2 goes and
    // the default stays, hidden; the text under 0 is untouched.
    ScriptRun run = runScript(
        "int main() { createtext(\"zero\", 0, 0, 9, 9); getgametextx(2); deletetext(9);\n"
        "  print(getlastgametext()); }");
    // Text "zero" draws id 0, the default under key 2 draws 1 and the default under key 9 draws 2,
    // which is then the last id. deletetext(9) erases by that 2.
    EXPECT_EQ(run.output, "2");
    ASSERT_EQ(scene.gameTexts.size(), 2u);
    EXPECT_EQ(scene.gameTexts.at(0).text, "zero");
    EXPECT_EQ(scene.gameTexts.at(9).id, 2);
    EXPECT_TRUE(scene.gameTexts.at(9).hidden);
    EXPECT_EQ(scene.textIds.next, 3);

    // Here key and own id are both 0, so the text that was named is the one that goes. The key is
    // known, so no default is filed and the counter stays at 3.
    runScript("int main() { deletetext(0); }");
    EXPECT_EQ(scene.gameTexts.count(0), 0u);
    EXPECT_EQ(scene.textIds.next, 3);
}

TEST_F(GameTexts, CreatingATextReplacesTheDefaultFiledUnderItsId) {
    // hidetext files a default under key 1, which draws id 0. createtext then draws 1, a key that
    // is already taken, and the new text has to replace the default there.
    runScript("int main() { hidetext(1, 0); print(createtext(\"new\", 1, 1, 1, 1)); }");
    ASSERT_EQ(scene.gameTexts.size(), 1u);
    EXPECT_EQ(scene.gameTexts.at(1).text, "new");
    EXPECT_EQ(scene.gameTexts.at(1).id, 1);
}

TEST_F(GameTexts, ChangesAreMadeBeforeTheClosingParenthesisAndGettersCheckItFirst) {
    struct Case { const char* script; size_t textsAfter; };
    // The four changing calls on id 3 file a default before the error, so one text is left. For
    // deletetext that default has own id 0, and no entry is filed under key 0, so it survives. The
    // getters fail before they look the id up and file nothing.
    for (Case c : {Case{"int main() { createtext(\"a\", 1, 2, 3, 4; }", 1},
                   {"int main() { hidetext(3, 1; }", 1},
                   {"int main() { deletetext(3; }", 1},
                   {"int main() { movegametext(3, 1, 1; }", 1},
                   {"int main() { setgametextwh(3, 1, 1; }", 1},
                   {"int main() { getgametextx(3; }", 0},
                   {"int main() { getgametexty(3; }", 0}}) {
        // Without this the texts of one case would be counted in the next.
        resetRun();
        EXPECT_EQ(runScript(c.script).errorCode, ErrorWaitingParenthesis) << c.script;
        EXPECT_EQ(scene.gameTexts.size(), c.textsAfter) << c.script;
    }
}

TEST_F(GameTexts, TheColourTakesTheLowByteOfEachArgumentAndKeepsItsAlpha) {
    scene.textColor = SDL_Color{1, 2, 3, 0};
    runScript("int main() { changeallcolorfont(300, -1, 0); }");
    // 300 is 256 + 44, so 44 is kept; the low byte of -1 is 255.
    EXPECT_EQ(scene.textColor.r, 44);
    EXPECT_EQ(scene.textColor.g, 255);
    EXPECT_EQ(scene.textColor.b, 0);
    EXPECT_EQ(scene.textColor.a, 0);
}

TEST_F(GameTexts, AFontThatDoesNotOpenKeepsTheCurrentOne) {
    // A font must be open first, so that the pointer comparison below can tell a kept font from a
    // replaced one.
    changeFont(freeFont, 12);
    TTF_Font* current = scene.textFont;
    ASSERT_NE(current, nullptr);
    struct Case { std::string call; std::string output; };
    // The cases are a missing file, a name given without quotes, and sizes outside the accepted
    // range: 0, a negative one, 481 as the first one too large, and the largest 32-bit value.
    for (const Case& c : {Case{"changeallfont(\"nofont.ttf\", 12)", "Cant load nofont.ttf font!"},
                          {"changeallfont(nofont, 12)", "Cant load nofont font!"},
                          {std::string("changeallfont(\"") + freeFont + "\", 0)",
                           std::string("Cant load ") + freeFont + " font!"},
                          {std::string("changeallfont(\"") + freeFont + "\", -3)",
                           std::string("Cant load ") + freeFont + " font!"},
                          {std::string("changeallfont(\"") + freeFont + "\", 481)",
                           std::string("Cant load ") + freeFont + " font!"},
                          {std::string("changeallfont(\"") + freeFont + "\", 2147483647)",
                           std::string("Cant load ") + freeFont + " font!"}}) {
        EXPECT_EQ(runScript("int main() { " + c.call + "; }").output, c.output) << c.call;
        EXPECT_EQ(scene.textFont, current) << c.call;
    }
    // A font that opens prints nothing, so empty output goes together with a changed pointer.
    EXPECT_EQ(runScript(std::string("int main() { changeallfont(\"") + freeFont + "\", 20); }").output, "");
    EXPECT_NE(scene.textFont, current);
    // The largest size: as many points as the window has rows.
    current = scene.textFont;
    EXPECT_EQ(runScript(std::string("int main() { changeallfont(\"") + freeFont + "\", 480); }").output, "");
    EXPECT_NE(scene.textFont, current);
}

}  // namespace
