#pragma once

#include "Veltor.Game/Platform/FontApi.h"

#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace Veltor::Platforms {

// One font file opened with FreeType, turning characters into 8-bit
// coverage bitmaps. The font bytes stay with the face for its whole life,
// since FreeType reads the font from that memory. One thread at a time.
class GlyphRasteriser final : public FontApi {
public:
    // Every field zero and no data: what a character FreeType cannot give
    // comes out as.
    static const GlyphBitmap BlankGlyph;

    // InvalidOperationError when FreeType cannot start; ContentError when it
    // does not accept the bytes as a font.
    explicit GlyphRasteriser(std::vector<uint8_t> fontData);
    ~GlyphRasteriser() override;
    GlyphRasteriser(const GlyphRasteriser&) = delete;
    GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

    // At size x scale pixels, truncated. BlankGlyph when FreeType refuses the
    // size or the character, and for a glyph more than 16 times the pixel
    // size (and 64 pixels) wide or high, which only a broken font draws.
    GlyphBitmap Rasterise(char16_t character, int32_t size, float scale) override;
    void Dispose() override;

private:
    void Release() noexcept;

    std::vector<uint8_t> fontData_;
    FT_FaceRec_* face_ = nullptr;
    bool disposed_ = false;
};

} // namespace Veltor::Platforms
