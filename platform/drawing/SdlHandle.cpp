/*
 * Each specialisation passes its object to the SDL call that destroys that type. SDL frees a
 * renderer's textures along with it, so texture handles must be released before their renderer's
 * handle.
 */
#include "platform/drawing/SdlHandle.h"

#include <SDL.h>

namespace tf {

template <>
void SdlDeleter<SDL_Renderer>::operator()(SDL_Renderer* object) const {
    SDL_DestroyRenderer(object);
}

template <>
void SdlDeleter<SDL_Surface>::operator()(SDL_Surface* object) const {
    SDL_FreeSurface(object);
}

template <>
void SdlDeleter<SDL_Texture>::operator()(SDL_Texture* object) const {
    SDL_DestroyTexture(object);
}

template <>
void SdlDeleter<SDL_Window>::operator()(SDL_Window* object) const {
    SDL_DestroyWindow(object);
}

}  // namespace tf
