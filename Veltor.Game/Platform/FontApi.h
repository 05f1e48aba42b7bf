#pragma once

#include "Veltor.Game/Platform/GlyphBitmap.h"

#include <cstdint>

namespace Veltor {

// A font face made from one font file (PlatformApi::CreateFont). The pixel
// size is set per call, so one face serves every size. Used from one thread
// at a time.
class FontApi {
public:
    virtual ~FontApi() = default;
    // The glyph of character at size x scale pixels (truncated).
    virtual GlyphBitmap Rasterise(char16_t character, int32_t size, float scale) = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
