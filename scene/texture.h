// scene/texture.h: the one way an image file becomes a texture on the renderer.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// A texture made on the scene's renderer from the image file at path, or null after
// printing why. With no renderer the load fails and prints like any other. An
// image whose pixels would take the scene's pictures past their byte limit does
// not load either ("Out of memory"); a loaded one adds its bytes to them and
// gives them in `bytes`, for releaseTexture.
SDL_Texture* loadTexture(const std::string& path, uint64_t& bytes);
// Prints the loader's message for the image at path with SDL's error text as it
// stands now.
void reportUnloadedTexture(const std::string& path);
