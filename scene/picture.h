// scene/picture.h: pictures and the two picture lists of the scene: the
// pictures that scripts load, and the system pictures (the selection frame)
// that start-up loads.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// One drawable image. A plain value: copying or destroying it never releases its
// texture, which other pictures may share (releaseTexture and resetScene do).
struct Picture {
    SDL_Rect rect = {0, 0, 0, 0};  // where it is drawn, stretched to w × h
    bool shown = false;
    std::string name;                // the image path, for failure messages
    SDL_Texture* texture = nullptr;  // none when loading failed
    bool deleted = false;            // by the script: no texture, never shown again
    uint64_t bytes = 0;              // of the texture's pixels, counted in the scene's while it is held
    // How it is drawn; the defaults copy the whole texture as it is.
    int32_t angle = 0;                      // degrees clockwise about the rectangle's centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;  // mirrored left to right, upside down, or both
    bool framed = false;                    // only `frame` of the texture is drawn
    SDL_Rect frame = {0, 0, 0, 0};          // empty for a cell outside the sheet, which draws nothing
    uint8_t alpha = 255;                    // 0 clear, 255 opaque
};

// Stores the texture and takes its size; with none the size stays as it is.
void setTexture(Picture& picture, SDL_Texture* texture);
// Lets go of the picture's texture, if any, and takes its bytes off the scene's.
void releaseTexture(Picture& picture);
void setShown(Picture& picture, bool shown);
void setPosition(Picture& picture, int32_t x, int32_t y);
void setSize(Picture& picture, int32_t w, int32_t h);
void setRect(Picture& picture, const SDL_Rect& rect);
// Copies the texture into rect on the scene's renderer, only while the
// picture is shown: the whole of it, or its frame, turned, mirrored and at
// its alpha.
void drawPicture(const Picture& picture);
// Shows the cell numbered `cell` (from 0, left to right, then top to bottom)
// of a sheet of cells `w` × `h` pixels; a width or height below 1 shows the
// whole texture again, and a cell outside the sheet shows nothing.
void setFrame(Picture& picture, int32_t cell, int32_t w, int32_t h);

// The selection frame: the first system picture, or null before start-up loaded it.
Picture* selectionFrame();
// The script picture at that index, or null when the index is outside the list
// or its picture was deleted.
Picture* scriptPicture(int32_t index);
// The script picture at that index is hidden for good and its texture
// released; the index stays taken, so every other picture keeps its own.
void deleteScriptPicture(int32_t index);

// Appends a picture made from path to scriptPictures and returns its index; a
// file that does not load still takes its index, and its failure is printed.
// With maxScriptPictures in the list nothing is appended: the load fails as
// printed ("Too many pictures loaded") and returns -1, an index naming none.
int32_t addScriptPicture(const std::string& path);
// Loads the selection frame from SysPics/select.bmp. A frame that does not load
// is printed and start-up goes on; the frame is then never visible.
void loadSystemPictures();

void drawScriptPictures();
void drawSystemPictures();
