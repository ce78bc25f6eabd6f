#include "app/dev_overlay.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "scene/font_file.h"

constexpr int margin = 24;
constexpr int lineGap = 4;
constexpr int paragraphGap = 14;
constexpr Uint8 dimmingAlpha = 140;  // of black over the last frame
constexpr Uint8 panelAlpha = 225;    // of black over that, behind the text
constexpr int panelPadding = 10;
// A source line is shown from a little before the error's column when the
// column lies beyond this many bytes, so the caret stays in the window.
constexpr size_t widestSourceStart = 50;
// Must not exceed the limit above, or the unsigned subtraction in sourceView could wrap round.
constexpr size_t sourceLeadIn = 30;

struct TextStyle {
    int pointSize;
    SDL_Color color;
};

constexpr TextStyle titleStyle{24, {255, 120, 110, 255}};
constexpr TextStyle placeStyle{16, {210, 210, 210, 255}};
constexpr TextStyle messageStyle{19, {255, 255, 255, 255}};
constexpr TextStyle sourceStyle{17, {255, 225, 140, 255}};
constexpr TextStyle reportStyle{14, {190, 190, 190, 255}};
constexpr TextStyle hintStyle{16, {150, 215, 255, 255}};

// The caller owns the texture returned. A failure at any step gives null, which the drawing takes
// as no frame.
SDL_Texture* captureFrame(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return nullptr;
    // The same pixel format is used here and in the read below, so the bytes can go straight into
    // the surface.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return nullptr;
    SDL_Texture* frame = nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0)
        frame = SDL_CreateTextureFromSurface(renderer, pixels);
    // The texture has its own copy of the pixels, so the surface is freed whether or not the read
    // worked.
    SDL_FreeSurface(pixels);
    return frame;
}

namespace {

// Places text from the top down. It is filled by position in buildErrorOverlay, so the order of
// the fields matters.
struct Writer {
    SDL_Renderer* renderer;
    TTF_Font* font;
    ErrorOverlay& overlay;
    int y = margin;
    int width;  // of the window

    // Adds one line of text at (x, y), wrapped to the window's width when asked;
    // its height, 0 when there is nothing to draw.
    int add(const std::string& text, const TextStyle& style, int x, bool wrapped = false) {
        if (text.empty()) return 0;
        // All styles share one font, so the size is set before each use; the last text may have
        // left another.
        TTF_SetFontSize(font, style.pointSize);
        // The wrap width leaves a margin at the right: in a window 640 wide, text at x 24 wraps at
        // 592.
        SDL_Surface* surface = wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), style.color,
                                                                        Uint32(width - x - margin))
                                       : TTF_RenderUTF8_Blended(font, text.c_str(), style.color);
        if (!surface) return 0;
        OverlayLine line;
        line.texture = SDL_CreateTextureFromSurface(renderer, surface);
        line.rect = {x, y, surface->w, surface->h};
        SDL_FreeSurface(surface);
        // A line without a texture is not recorded, so the drawing and the release never meet a
        // null one.
        if (!line.texture) return 0;
        overlay.lines.push_back(line);
        return line.rect.h;
    }
    // Unlike add, this moves y down past the line. A line that was not drawn takes no room, not
    // even the gap.
    void line(const std::string& text, const TextStyle& style, bool wrapped = false) {
        const int height = add(text, style, margin, wrapped);
        if (height) y += height + lineGap;
    }
    int textWidth(const std::string& text, const TextStyle& style) {
        int w = 0, h = 0;
        // Measured at the style's size, or the width would not match the text as drawn.
        TTF_SetFontSize(font, style.pointSize);
        if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }
};

// A tab becomes four spaces wherever it stands, not up to the next tab stop, so the text before
// the caret expands just as it does within the full line.
std::string expandTabs(const std::string& text) {
    std::string expanded;
    for (char c : text) expanded += c == '\t' ? std::string("    ") : std::string(1, c);
    return expanded;
}

// The source line as shown, and the part of it before the error's column.
void sourceView(const Diagnostic& error, std::string& shown, std::string& beforeColumn) {
    // Columns count from 1 and offsets from 0; a column of 0 or less is taken as the start of the
    // line.
    size_t column = error.column > 1 ? size_t(error.column - 1) : 0;
    // Keeps the offset within the line, as substr throws when its start lies past the end.
    if (column > error.sourceLine.size()) column = error.sourceLine.size();
    size_t start = 0;
    if (column > widestSourceStart) {
        // For column 61 the offset is 60, beyond 50, so the view starts at byte 30 and keeps 30
        // bytes before the caret.
        start = column - sourceLeadIn;
        // Not in the middle of a character.
        while (start < column && (static_cast<unsigned char>(error.sourceLine[start]) & 0xC0) == 0x80) ++start;
    }
    // Both strings get the same lead, so the caret's distance includes the dots.
    const std::string lead = start ? "... " : "";
    shown = lead + expandTabs(error.sourceLine.substr(start));
    beforeColumn = lead + expandTabs(error.sourceLine.substr(start, column - start));
}

void addSourceWithCaret(Writer& writer, const Diagnostic& error) {
    const std::string number = std::to_string(error.line) + " | ";
    std::string shown, beforeColumn;
    sourceView(error, shown, beforeColumn);
    const int x = margin + writer.textWidth(number, sourceStyle);
    // add leaves y alone, so the number and the source text share one row.
    writer.add(number, sourceStyle, margin);
    const int height = writer.add(shown, sourceStyle, x);
    // No gap is added here, which keeps the caret close under its line.
    if (height) writer.y += height;
    // The caret stands as far from x as the text before the column is wide; at column 1 that is 0.
    const int caretHeight = writer.add("^", sourceStyle, x + writer.textWidth(beforeColumn, sourceStyle));
    writer.y += caretHeight + lineGap;
}

std::string placeOf(const Diagnostic& error) {
    // An error of a whole file has no line, so only its path is shown.
    if (error.line < 1) return error.path;
    return error.path + ", line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
}

void addReport(Writer& writer, const std::string& report) {
    writer.line("vok reports this as:", reportStyle);
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        // The last line may lack a line end. With one, the loop stops right after it and adds no
        // empty line.
        if (end == std::string::npos) end = report.size();
        writer.line(expandTabs(report.substr(start, end - start)), reportStyle);
        start = end + 1;
    }
}

// The band behind the lines from `first` on, a little higher than they are,
// across the window within its margins.
SDL_Rect panelAround(const ErrorOverlay& overlay, size_t first, int width) {
    // Starting values that any line replaces. There must be a line from `first` on, or top would
    // keep this value; both callers check that.
    int top = INT32_MAX, bottom = 0;
    for (size_t i = first; i < overlay.lines.size(); ++i) {
        top = std::min(top, overlay.lines[i].rect.y);
        bottom = std::max(bottom, overlay.lines[i].rect.y + overlay.lines[i].rect.h);
    }
    // With a margin of 24 and padding of 10 the band starts at x 14 and, in a window 640 wide, is
    // 612 wide.
    return {margin - panelPadding, top - panelPadding, width - 2 * (margin - panelPadding),
            bottom - top + 2 * panelPadding};
}

TTF_Font* openFirstFont(const std::vector<std::string>& paths, std::unique_ptr<std::string>& file) {
    for (const std::string& path : paths)
        if (TTF_Font* font = openFontFile(path, messageStyle.pointSize, file)) return font;
    return nullptr;
}

}  // namespace

void buildErrorOverlay(ErrorOverlay& overlay, SDL_Renderer* renderer, const Diagnostic& error,
                       const std::vector<std::string>& fontPaths) {
    if (TTF_Init() != 0) return;
    std::unique_ptr<std::string> fontFile;
    TTF_Font* font = openFirstFont(fontPaths, fontFile);
    if (font) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        Writer writer{renderer, font, overlay, margin, width};
        writer.line("Error", titleStyle);
        writer.line(placeOf(error), placeStyle, true);
        writer.y += paragraphGap;
        writer.line(error.message, messageStyle, true);
        writer.y += paragraphGap;
        if (error.line >= 1) addSourceWithCaret(writer, error);
        writer.y += paragraphGap;
        if (!error.report.empty()) addReport(writer, error.report);
        if (!overlay.lines.empty()) overlay.panels.push_back(panelAround(overlay, 0, width));
        const size_t hint = overlay.lines.size();
        TTF_SetFontSize(font, hintStyle.pointSize);
        writer.y = height - margin - TTF_FontLineSkip(font);
        writer.line("Save the script to reload the level, or press F5. Close the window to quit.", hintStyle,
                    true);
        if (overlay.lines.size() > hint) overlay.panels.push_back(panelAround(overlay, hint, width));
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

void drawErrorOverlay(SDL_Renderer* renderer, const ErrorOverlay& overlay) {
    // Clears with the draw colour in force, which is white after an earlier call of this function.
    SDL_RenderClear(renderer);
    if (overlay.lastFrame) SDL_RenderCopy(renderer, overlay.lastFrame, nullptr, nullptr);
    // Without blending the alpha values would be ignored and the fill would hide the frame.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Black at 140 of 255 leaves about 45 percent of the picture: white comes out near 115, and
    // near 14 under a panel.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, dimmingAlpha);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, panelAlpha);
    // Panels go before the lines, or they would darken the text.
    for (const SDL_Rect& panel : overlay.panels) SDL_RenderFillRect(renderer, &panel);
    for (const OverlayLine& line : overlay.lines) SDL_RenderCopy(renderer, line.texture, nullptr, &line.rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderPresent(renderer);
}

void releaseErrorOverlay(ErrorOverlay& overlay) {
    // Clearing the list does not free textures, so each is destroyed first.
    for (OverlayLine& line : overlay.lines) SDL_DestroyTexture(line.texture);
    overlay.lines.clear();
    overlay.panels.clear();
    if (overlay.lastFrame) SDL_DestroyTexture(overlay.lastFrame);
    // Set to null so that a second release does nothing. A caller that wants to keep the frame
    // takes the pointer and clears it before calling.
    overlay.lastFrame = nullptr;
}
