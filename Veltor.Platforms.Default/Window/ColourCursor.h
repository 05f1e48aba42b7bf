#pragma once

#include "Veltor.Game/Platform/CursorApi.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <span>

struct SDL_Cursor;
struct SDL_Surface;

namespace Veltor::Platforms {

// One SDL colour cursor made from width x height pixels of 4 bytes in the
// order B, G, R, A, rows top to bottom. The surface with the pixels is kept
// for the cursor's whole life. When SDL refuses the cursor the object still
// exists, with a null Cursor(), which the window treats as unusable.
class ColourCursor final : public CursorApi {
public:
    // ArgumentError when pixels is not exactly width x height x 4 bytes;
    // InvalidOperationError with SDL's text when no surface can be made.
    ColourCursor(Int2Pair size, std::span<const uint8_t> pixels, Int2Pair hotspot);
    ~ColourCursor() override;
    ColourCursor(const ColourCursor&) = delete;
    ColourCursor& operator=(const ColourCursor&) = delete;

    SDL_Cursor* Cursor() const noexcept { return cursor_; }
    void SetCursor(SDL_Cursor* cursor) noexcept { cursor_ = cursor; }

    // Frees the cursor and the surface, each once.
    void Dispose() override;

private:
    void Release() noexcept;

    SDL_Cursor* cursor_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

} // namespace Veltor::Platforms
