// scene/text.h: the font, the text colour and the game texts.
#pragma once

bool openDefaultFont();
void drawGameTexts();
void closeTextFont();
