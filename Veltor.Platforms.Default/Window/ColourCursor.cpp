/*
 * Turns raw pixels into an SDL cursor: the constructor checks the sizes, copies the rows into a
 * surface and asks SDL for the cursor. Dispose and the destructor share Release, which clears each
 * pointer it has dealt with, so calling it again does nothing.
 */
#include "Veltor.Platforms.Default/Window/ColourCursor.h"

#include "Veltor.Platforms.Default/DisplayLossWatch.h"

#include "Veltor.Game/Support/Errors.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>

namespace Veltor::Platforms {

namespace {
constexpr int CreationAttempts = 3;
}

ColourCursor::ColourCursor(Int2Pair size, std::span<const uint8_t> pixels, Int2Pair hotspot) {
    if (size.X <= 0 || size.Y <= 0)
        throw ArgumentOutOfRangeError("size", fmt::format("A cursor of {} x {} pixels has no pixels", size.X, size.Y));
    // Widened before multiplying, so that large sizes do not wrap in 32 bits. A 32 x 32 cursor
    // needs 4096 bytes.
    const uint64_t expected = static_cast<uint64_t>(size.X) * static_cast<uint64_t>(size.Y) * 4;
    if (pixels.size() != expected)
        throw ArgumentError(
            fmt::format("A {} x {} cursor needs {} bytes of pixels, not {}", size.X, size.Y, expected, pixels.size()),
            "pixels");

    // The masks put blue in the lowest byte of each 32-bit pixel and alpha in the highest.
    surface_ = SDL_CreateRGBSurface(0, size.X, size.Y, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (surface_ == nullptr)
        throw InvalidOperationError(fmt::format("The cursor's surface could not be made: {}", SDL_GetError()));

    // The surface's rows may be padded; copy row by row.
    const std::size_t rowBytes = static_cast<std::size_t>(size.X) * 4;
    auto* target = static_cast<uint8_t*>(surface_->pixels);
    for (int32_t y = 0; y < size.Y; ++y)
        std::memcpy(target + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch),
                    pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);

    // Stops at the first success. After three refusals cursor_ stays null and nothing is thrown.
    for (int attempt = 0; attempt < CreationAttempts && cursor_ == nullptr; ++attempt)
        cursor_ = SDL_CreateColorCursor(surface_, hotspot.X, hotspot.Y);
}

ColourCursor::~ColourCursor() { Release(); }

void ColourCursor::Dispose() { Release(); }

void ColourCursor::Release() noexcept {
    if (cursor_ != nullptr) {
        // Not on a lost display, whose Xlib calls may never return.
        if (!DisplayLossWatch::Lost()) SDL_FreeCursor(cursor_);
        cursor_ = nullptr;
    }
    if (surface_ != nullptr) {
        // Freed on a lost display too, because a surface is plain memory and needs no display
        // connection.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

} // namespace Veltor::Platforms
