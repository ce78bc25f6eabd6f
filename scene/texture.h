// scene/texture.h: the one way an image file becomes a texture on the renderer.
#pragma once
#include <SDL.h>

#include <string>

// A texture made on the scene's renderer from the image file at path, or null after
// printing why. With no renderer the load fails and prints like any other.
SDL_Texture* loadTexture(const std::string& path);
