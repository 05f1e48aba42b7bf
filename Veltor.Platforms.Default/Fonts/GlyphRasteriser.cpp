#include "Veltor.Platforms.Default/Fonts/GlyphRasteriser.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace Veltor::Platforms {

namespace {

// One FreeType library for the whole process, made with the first font and
// never released (faces of it may live until the process ends).
FT_Library Library() {
    static FT_Library library = nullptr;
    static std::once_flag once;
    static FT_Error error = 0;
    std::call_once(once, [] { error = FT_Init_FreeType(&library); });
    if (error != 0 || library == nullptr)
        throw InvalidOperationError(fmt::format("FreeType could not be started (error {})", error));
    return library;
}

// Whether a glyph of the box fits the pixel size: a broken font can draw a
// glyph tens of thousands of pixels a side at a small size, which FreeType
// would render into gigabytes. Real glyphs reach past their em square by a
// fraction of it.
bool FitsPixelSize(int64_t width, int64_t height, FT_UInt pixels) {
    const int64_t limit = 16 * static_cast<int64_t>(pixels) + 64;
    return width <= limit && height <= limit;
}

// Copies the rendered bitmap into a width x height block, top row first.
// A bitmap smaller than the metrics say is copied as far as it reaches and
// the rest stays 0; one-bit bitmaps (of bitmap fonts) become 0 or 255.
void CopyCoverage(const FT_Bitmap& bitmap, int32_t width, int32_t height, std::vector<uint8_t>& out) {
    if (bitmap.buffer == nullptr) return;
    const int32_t pitch = bitmap.pitch;
    const int32_t rowBytes = std::abs(pitch);
    const int32_t rows = std::min<int32_t>(height, static_cast<int32_t>(bitmap.rows));
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    int32_t columns = std::min<int32_t>(width, static_cast<int32_t>(bitmap.width));
    if (!mono)
        columns = std::min(columns, rowBytes);
    else
        columns = std::min(columns, rowBytes * 8);
    // With a negative pitch the rows run upward from the end of the buffer.
    const uint8_t* rowStart =
        pitch >= 0 ? bitmap.buffer : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1) * rowBytes;
    for (int32_t y = 0; y < rows; ++y) {
        uint8_t* target = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (mono) {
            for (int32_t x = 0; x < columns; ++x) target[x] = (rowStart[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
        } else {
            std::copy_n(rowStart, columns, target);
        }
        rowStart += pitch;
    }
}

} // namespace

const GlyphBitmap GlyphRasteriser::BlankGlyph{};

GlyphRasteriser::GlyphRasteriser(std::vector<uint8_t> fontData) : fontData_(std::move(fontData)) {
    FT_Library library = Library();
    FT_Face face = nullptr;
    FT_Error error = FT_New_Memory_Face(library, fontData_.data(), static_cast<FT_Long>(fontData_.size()), 0, &face);
    if (error != 0)
        throw ContentError(fmt::format("The font data ({} bytes) is not a font that can be read (FreeType error {})",
                                       fontData_.size(), error));
    face_ = face;
}

GlyphRasteriser::~GlyphRasteriser() { Release(); }

GlyphBitmap GlyphRasteriser::Rasterise(char16_t character, int32_t size, float scale) {
    if (disposed_) throw ObjectDisposedError("GlyphRasteriser");
    const auto pixels = SaturatingCast<FT_UInt>(static_cast<float>(size) * scale);
    if (FT_Set_Pixel_Sizes(face_, pixels, pixels) != 0) return BlankGlyph;
    if (FT_Load_Char(face_, character, FT_LOAD_DEFAULT) != 0) return BlankGlyph;
    const FT_GlyphSlot slot = face_->glyph;
    // The glyph's size is checked before it is rendered, which allocates its
    // whole bitmap.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        if (!FitsPixelSize(((static_cast<int64_t>(box.xMax) + 63) >> 6) - (box.xMin >> 6),
                           ((static_cast<int64_t>(box.yMax) + 63) >> 6) - (box.yMin >> 6), pixels))
            return BlankGlyph;
    }
    if (!FitsPixelSize(slot->metrics.width >> 6, slot->metrics.height >> 6, pixels)) return BlankGlyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return BlankGlyph;

    GlyphBitmap glyph;
    const int32_t width = static_cast<int32_t>(slot->metrics.width >> 6);
    const int32_t height = static_cast<int32_t>(slot->metrics.height >> 6);
    glyph.Size = {width, height};
    glyph.Advance = static_cast<float>(slot->metrics.horiAdvance >> 6);
    glyph.Offset = {slot->bitmap_left, -slot->bitmap_top};
    if (width > 0 && height > 0) {
        glyph.Data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        CopyCoverage(slot->bitmap, width, height, glyph.Data);
    }
    return glyph;
}

void GlyphRasteriser::Dispose() { Release(); }

void GlyphRasteriser::Release() noexcept {
    if (disposed_) return;
    disposed_ = true;
    if (face_ != nullptr) FT_Done_Face(face_);
    face_ = nullptr;
    fontData_.clear();
    fontData_.shrink_to_fit();
}

} // namespace Veltor::Platforms
