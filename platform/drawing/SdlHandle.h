#pragma once

#include <memory>

// SDL's own object types, named here so drawing classes can hold them without SDL's headers.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace tf {

// Frees an SDL object with SDL's matching destroy call (defined for the types above).
template <class T>
struct SdlDeleter {
    void operator()(T* object) const;
};

template <>
void SdlDeleter<SDL_Renderer>::operator()(SDL_Renderer* object) const;
template <>
void SdlDeleter<SDL_Surface>::operator()(SDL_Surface* object) const;
template <>
void SdlDeleter<SDL_Texture>::operator()(SDL_Texture* object) const;
template <>
void SdlDeleter<SDL_Window>::operator()(SDL_Window* object) const;

// Sole owner of an SDL object.
template <class T>
using SdlHandle = std::unique_ptr<T, SdlDeleter<T>>;

}  // namespace tf
