/*
 * Turns text into tinted sprite draws, rasterising and caching glyphs on first use. The drawing
 * methods end in DrawGlyphs or DrawRotatedGlyphs, which walk the characters, fetch each glyph
 * through Glyph or OutlineGlyph and pass it to the renderer's sprite drawer; outlines and shadows
 * are an extra pass made before the text so that it lies on top. Glyph sizes, offsets and advances
 * are in device pixels, while positions given by callers are in text units, so the device scale is
 * multiplied in and divided out along the way. SetScale drops the glyphs because they are only
 * right for the scale they were made at.
 */
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Platform/FontApi.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Text/StringSplitCursor.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor {

namespace {

// Drops the fraction. Callers that want the nearest pixel add 0.5 first: 2.6 alone gives 2, but
// 2.6 + 0.5 gives 3.
int32_t Truncate(float value) { return SaturatingCast<int32_t>(value); }

// Channels go from 0..255 to 0..1. The alpha of the colour is left out, so it has no effect on the
// tint.
Float3Vector TintOf(ArgbColor colour) {
    return {static_cast<float>(colour.R()) / 255.0f, static_cast<float>(colour.G()) / 255.0f,
            static_cast<float>(colour.B()) / 255.0f};
}

} // namespace

SpriteFont::SpriteFont(PlatformApi& platform, const std::string& fileName, std::vector<uint8_t> fontBytes, int32_t size,
                       int32_t ascent, SheetBuilder& glyphSheets, float deviceScale)
    : glyphSheets_(glyphSheets), size_(size), deviceScale_(deviceScale) {
    // CreateGlyph and CreateOutlineGlyph write four bytes per pixel, which only fits full-colour
    // sheets.
    if (glyphSheets.Kind() != Sheet::FullColourKind)
        throw ArgumentError("Glyphs are kept in full-colour sheets.", "glyphSheets");
    face_ = platform.CreateFont(std::move(fontBytes));
    if (face_ == nullptr) throw NullReferenceError(fmt::format("The platform made no font face for {}.", fileName));
    // Needs the face, size and scale set above, since Glyph rasterises with all three. A font of
    // size 24 makes its 95 printable ASCII glyphs here; one of size 25 makes each on first use.
    if (size_ <= EagerGlyphSize) {
        PerfTimer timer(fmt::format("Glyphs of {} at {}", fileName, size_), 0);
        for (char16_t c = 32; c <= 126; ++c) Glyph(c);
    }
    // Size 16 with an ascent of 13 gives an offset of 3.
    topOffset_ = size_ - ascent;
}

// Defined here because the header only forward-declares FontApi, which unique_ptr needs complete
// to delete.
SpriteFont::~SpriteFont() = default;

// References got earlier from Glyph or OutlineGlyph dangle after this. The outline kernels stay,
// as they depend only on a radius in device pixels, and the eager glyphs are not remade until
// asked for.
void SpriteFont::SetScale(float deviceScale) {
    deviceScale_ = deviceScale;
    glyphs_.clear();
    outlineGlyphs_.clear();
}

// Adding glyphs to an unordered_map doesn't move the existing ones, so a returned reference
// survives later calls and ends only with SetScale or the font.
const GlyphInfo& SpriteFont::Glyph(char16_t character) {
    auto it = glyphs_.find(character);
    if (it == glyphs_.end()) it = glyphs_.emplace(character, CreateGlyph(character)).first;
    return it->second;
}

// Rasterises at size times scale and copies the coverage into a newly allocated frame. The frame
// is drawn 1:1 here; the drawing methods divide by the device scale themselves.
GlyphInfo SpriteFont::CreateGlyph(char16_t character) {
    GlyphBitmap raster = face_->Rasterise(character, size_, deviceScale_);
    // A character without pixels (a space) still moves the pen on.
    if (raster.Data.empty()) return GlyphInfo{std::nullopt, raster.Advance, raster.Offset};
    SpriteFrame frame = glyphSheets_.Allocate(raster.Size, 1.0f);
    Sheet& sheet = *frame.GetSheet();
    std::span<uint8_t> pixels = sheet.Data();
    const IntRect& b = frame.Bounds();
    int32_t sheetWidth = sheet.Size().X;
    for (int32_t y = 0; y < b.Height; ++y) {
        for (int32_t x = 0; x < b.Width; ++x) {
            std::size_t from = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * b.Width;
            // Coverage is one byte per pixel, row by row without padding: a 3 x 4 glyph needs 12
            // bytes, and pixel (2, 1) is byte 5.
            if (from >= raster.Data.size())
                throw IndexOutOfRangeError("The face gave fewer coverage bytes than its glyph's size.");
            uint8_t v = raster.Data[from];
            // Zero coverage writes nothing, so the pixel keeps what the sheet already held there.
            if (v == 0) continue;
            // Byte position in the whole sheet: for a frame at (10, 2) in a sheet 512 wide, its
            // pixel (1, 0) is at (11 + 2 * 512) * 4 = 4140.
            std::size_t at = (static_cast<std::size_t>(b.X + x) + static_cast<std::size_t>(b.Y + y) * sheetWidth) * 4;
            // The same value in all four channels is white premultiplied by its coverage, which
            // the tint can then colour.
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), 4, v);
        }
    }
    sheet.MarkDirty();
    return GlyphInfo{std::move(frame), raster.Advance, raster.Offset};
}

// Cells beyond r + 1 from the centre weigh 0, cells nearer than r - 1 weigh 1, and only the ring
// between is sampled. With r = 3 the corner (3, 3) has d2 = 18, above 16, and is 0 without
// sampling.
std::vector<float> SpriteFont::BuildOutlineKernel(int32_t r) {
    int32_t n = 2 * r + 1;
    std::vector<float> kernel(static_cast<std::size_t>(n) * n);
    for (int32_t dy = -r; dy <= r; ++dy) {
        for (int32_t dx = -r; dx <= r; ++dx) {
            int32_t d2 = dx * dx + dy * dy;
            float weight;
            if (d2 > (r + 1) * (r + 1)) {
                weight = 0;
            } else if (d2 < (r - 1) * (r - 1)) {
                weight = 1;
            } else {
                weight = 0;
                for (int32_t i = 0; i < 5; ++i) {
                    for (int32_t j = 0; j < 5; ++j) {
                        // Samples run from the cell's distance inwards in steps of 0.2, and an
                        // axis with offset 0 stays at 0. Taking the absolute offset makes the
                        // kernel symmetric. For r = 2 and cell (2, 1), 19 of the 25 samples fall
                        // within the disc, giving 0.76.
                        float sx = dx == 0 ? 0.0f : static_cast<float>(std::abs(dx)) - static_cast<float>(i) / 5;
                        float sy = dy == 0 ? 0.0f : static_cast<float>(std::abs(dy)) - static_cast<float>(j) / 5;
                        if (sx * sx + sy * sy <= static_cast<float>(r * r)) weight += 0.04f;
                    }
                }
            }
            kernel[static_cast<std::size_t>(dy + r) * n + (dx + r)] = weight;
        }
    }
    return kernel;
}

const std::vector<float>& SpriteFont::OutlineKernel(int32_t radius) {
    auto it = outlineKernels_.find(radius);
    if (it == outlineKernels_.end()) it = outlineKernels_.emplace(radius, BuildOutlineKernel(radius)).first;
    return it->second;
}

// The radius is in device pixels and part of the key, so one character can have several outlines
// at once.
const SpriteFrame& SpriteFont::OutlineGlyph(char16_t character, int32_t radius) {
    auto key = std::make_pair(character, radius);
    auto it = outlineGlyphs_.find(key);
    if (it == outlineGlyphs_.end()) it = outlineGlyphs_.emplace(key, CreateOutlineGlyph(character, radius)).first;
    return it->second;
}

// Dilates the plain glyph by the kernel. The frame grows by r on each side, so a 5 x 7 glyph with
// r = 2 gets a 9 x 11 outline whose origin lies r up and left of the glyph's.
SpriteFrame SpriteFont::CreateOutlineGlyph(char16_t character, int32_t r) {
    const GlyphInfo& base = Glyph(character);
    // Callers must check the glyph's sprite first, as the two drawing loops do; a space ends here.
    if (!base.Sprite.has_value())
        throw InvalidOperationError(fmt::format("Character {} has no pixels to outline.", int32_t{character}));
    const SpriteFrame& glyph = *base.Sprite;
    const IntRect& gb = glyph.Bounds();
    SpriteFrame frame = glyphSheets_.Allocate(Int2Pair(gb.Width + 2 * r, gb.Height + 2 * r), 1.0f);
    const std::vector<float>& kernel = OutlineKernel(r);
    Sheet& source = *glyph.GetSheet();
    Sheet& target = *frame.GetSheet();
    std::span<uint8_t> sourcePixels = source.Data();
    std::span<uint8_t> targetPixels = target.Data();
    int32_t sourceWidth = source.Size().X, targetWidth = target.Size().X, n = 2 * r + 1;
    const IntRect& fb = frame.Bounds();
    for (int32_t y = 0; y < fb.Height; ++y) {
        for (int32_t x = 0; x < fb.Width; ++x) {
            int32_t v = 0;
            for (int32_t ky = 0; ky < n; ++ky) {
                // The kernel is centred on y - r in the glyph, since the frame starts r above it.
                // In row 0 with r = 2 only the last kernel row, ky = 4, reaches glyph row 0.
                int32_t sy = y - 2 * r + ky;
                if (sy < 0 || sy >= gb.Height) continue;
                for (int32_t kx = 0; kx < n; ++kx) {
                    int32_t sx = x - 2 * r + kx;
                    if (sx < 0 || sx >= gb.Width) continue;
                    std::size_t at =
                        (static_cast<std::size_t>(gb.X + sx) + static_cast<std::size_t>(gb.Y + sy) * sourceWidth) * 4;
                    float weighted = kernel[static_cast<std::size_t>(ky) * n + kx] * sourcePixels[at + 3];
                    // The strongest neighbour counts, not the sum, so overlapping strokes don't
                    // add up past 255. Weight 0.76 over full coverage gives 193.8, stored as 193.
                    v = std::max(v, Truncate(weighted));
                }
            }
            if (v <= 0) continue;
            std::size_t at =
                (static_cast<std::size_t>(fb.X + x) + static_cast<std::size_t>(fb.Y + y) * targetWidth) * 4;
            std::fill_n(targetPixels.begin() + static_cast<std::ptrdiff_t>(at), 4, static_cast<uint8_t>(v));
        }
    }
    target.MarkDirty();
    return frame;
}

// Sums the unrounded advances in device pixels and converts once at the end: 9.5 + 10.5 at scale 2
// is 10 text units. Glyphs not cached yet are rasterised and given sheet space by this, so
// measuring is not free of side effects.
float SpriteFont::LineWidth(std::u16string_view characters) {
    float width = 0;
    for (char16_t c : characters) width += Glyph(c).Advance;
    return characters.empty() ? 0.0f : width / deviceScale_;
}

Int2Pair SpriteFont::Measure(std::string_view text) {
    // An empty text still has the height of one line.
    if (text.empty()) return {0, size_};
    float widest = 0;
    int32_t lines = 0;
    for (StringSplitCursor cursor(text, u'\n'); cursor.MoveNext();) {
        widest = std::max(widest, LineWidth(ToUtf16Units(cursor.Current())));
        ++lines;
    }
    return {SaturatingCast<int32_t>(std::ceil(widest)), lines * size_};
}

// Looked up for each draw, so measuring works without a renderer but drawing throws.
SpriteDrawer& SpriteFont::Drawer() const {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw NullReferenceError("Text is drawn through the renderer, and there is none.");
    return renderer->ScreenSpriteDrawer();
}

// The point (x, y) is the top left of the text; the pen starts one font size lower, and glyph
// offsets are taken from there. The outline radius is in device pixels.
void SpriteFont::DrawGlyphs(std::u16string_view text, ArgbColor colour, float x, float y, int32_t outlineRadius) {
    SpriteDrawer& drawer = Drawer();
    Float3Vector tint = TintOf(colour);
    float penY = y + static_cast<float>(size_);
    int32_t px = Truncate(x * deviceScale_ + 0.5f);
    int32_t py = Truncate(penY * deviceScale_ + 0.5f);
    for (char16_t c : text) {
        if (c == u'\n') {
            // The line position is rounded afresh from the exact pen, so rounding errors don't
            // build up. Size 15 at scale 1.5 from y = 0 puts the lines at device rows 23, 45 and
            // 68.
            penY += static_cast<float>(size_);
            px = Truncate(x * deviceScale_ + 0.5f);
            py = Truncate(penY * deviceScale_ + 0.5f);
            continue;
        }
        const GlyphInfo& g = Glyph(c);
        if (g.Sprite.has_value()) {
            // Outline glyphs sit the radius up and left of their glyph.
            Int2Pair at = Int2Pair(px, py) + g.Offset - Int2Pair(outlineRadius, outlineRadius);
            const SpriteFrame& sprite = outlineRadius > 0 ? OutlineGlyph(c, outlineRadius) : *g.Sprite;
            // Position and size are divided by the scale so that one glyph pixel covers one device
            // pixel: at scale 2, device x 21 is passed as 10.5.
            drawer.DrawSpriteTinted(
                sprite,
                Float3Vector(static_cast<float>(at.X) / deviceScale_, static_cast<float>(at.Y) / deviceScale_, 0),
                1.0f / deviceScale_, tint, 1.0f, 0.0f);
        }
        // Rounding each advance keeps the next glyph on a whole pixel. The drawn width can thus
        // differ from LineWidth: ten advances of 7.4 move 70 pixels here but count as 74 there.
        px += Truncate(g.Advance + 0.5f);
    }
}

void SpriteFont::DrawText(std::string_view text, ArgbColor colour, float x, float y) {
    DrawGlyphs(ToUtf16Units(text), colour, x, y, 0);
}

void SpriteFont::DrawTextWithOutline(std::string_view text, ArgbColor colour, ArgbColor outlineColour, int32_t radius,
                                     float x, float y) {
    std::u16string units = ToUtf16Units(text);
    if (radius > 0) {
        // A radius below one device pixel outlines with the glyph itself.
        DrawGlyphs(units, outlineColour, x, y, Truncate(static_cast<float>(radius) * deviceScale_));
    }
    // Drawn after the outline so that the plain glyphs cover its middle.
    DrawGlyphs(units, colour, x, y, 0);
}

void SpriteFont::DrawTextWithAutoOutline(std::string_view text, ArgbColor colour, ArgbColor darkOutline,
                                         ArgbColor lightOutline, int32_t radius, float x, float y) {
    DrawTextWithOutline(text, colour, PickContrastColour(colour, darkOutline, lightOutline), radius, x, y);
}

// Offset 1 at scale 1.5 is cut from 1.5 to 1 device pixel, or 0.667 text units, so the shadow's
// glyphs are displaced by whole pixels.
float SpriteFont::ShadowShift(int32_t shadowOffset) const {
    return static_cast<float>(Truncate(deviceScale_ * static_cast<float>(shadowOffset))) / deviceScale_;
}

void SpriteFont::DrawTextWithShadow(std::string_view text, ArgbColor colour, ArgbColor shadowColour,
                                    int32_t shadowOffset, float x, float y) {
    // An offset of 0 draws no shadow; a negative one puts it up and left of the text.
    if (shadowOffset != 0) {
        float h = ShadowShift(shadowOffset);
        DrawText(text, shadowColour, x + h, y + h);
    }
    DrawText(text, colour, x, y);
}

void SpriteFont::DrawTextWithAutoShadow(std::string_view text, ArgbColor colour, ArgbColor darkShadow,
                                        ArgbColor lightShadow, int32_t shadowOffset, float x, float y) {
    DrawTextWithShadow(text, colour, PickContrastColour(colour, darkShadow, lightShadow), shadowOffset, x, y);
}

void SpriteFont::DrawRotatedText(std::string_view text, ArgbColor colour, float x, float y, float angle) {
    DrawRotatedGlyphs(ToUtf16Units(text), colour, x, y, angle, 0);
}

// Lays the text out unrotated around the origin, then turns the four corners of each glyph and
// moves them to (x, y).
void SpriteFont::DrawRotatedGlyphs(std::u16string_view text, ArgbColor colour, float x, float y, float angle,
                                   int32_t outlineRadius) {
    SpriteDrawer& drawer = Drawer();
    Float3Vector tint = TintOf(colour);
    // The angle is negated and y grows downwards, so a positive angle turns the text
    // counter-clockwise on screen: at a quarter turn the line runs upwards.
    float c = std::cos(-angle), s = std::sin(-angle);
    float penX = 0, penY = static_cast<float>(size_);
    auto rotate = [&](float u, float v) { return Float3Vector(u * c - v * s + x, v * c + u * s + y, 0); };
    // Outline glyphs sit the radius up and left of their glyph.
    const float shift = static_cast<float>(outlineRadius) / deviceScale_;
    for (char16_t ch : text) {
        if (ch == u'\n') {
            penX = 0;
            penY += static_cast<float>(size_);
            continue;
        }
        const GlyphInfo& g = Glyph(ch);
        if (g.Sprite.has_value()) {
            const SpriteFrame& sprite = outlineRadius > 0 ? OutlineGlyph(ch, outlineRadius) : *g.Sprite;
            float left = penX + static_cast<float>(g.Offset.X) / deviceScale_ - shift;
            float top = penY + static_cast<float>(g.Offset.Y) / deviceScale_ - shift;
            float w = sprite.Size().X / deviceScale_, h = sprite.Size().Y / deviceScale_;
            Float3Vector a = rotate(left, top), b = rotate(left + w, top), cc = rotate(left + w, top + h),
                         d = rotate(left, top + h);
            // Moves the turned top-left corner to a whole device pixel. All four corners get the
            // same shift, so the quad keeps its shape and angle.
            Float3Vector snap(static_cast<float>(Truncate(a.X * deviceScale_ + 0.5f)) / deviceScale_ - a.X,
                              static_cast<float>(Truncate(a.Y * deviceScale_ + 0.5f)) / deviceScale_ - a.Y, 0);
            drawer.DrawSpriteQuad(sprite, a + snap, b + snap, cc + snap, d + snap, tint, 1.0f);
        }
        // The pen keeps its fraction here, unlike in DrawGlyphs, because the snap above rounds
        // each glyph on its own.
        penX += g.Advance / deviceScale_;
    }
}

// Both passes turn about the same point, so outline and text stay aligned at every angle.
void SpriteFont::DrawRotatedTextWithOutline(std::string_view text, ArgbColor colour, ArgbColor outlineColour,
                                            int32_t radius, float x, float y, float angle) {
    std::u16string units = ToUtf16Units(text);
    if (radius > 0)
        DrawRotatedGlyphs(units, outlineColour, x, y, angle, Truncate(static_cast<float>(radius) * deviceScale_));
    DrawRotatedGlyphs(units, colour, x, y, angle, 0);
}

void SpriteFont::DrawRotatedTextWithAutoOutline(std::string_view text, ArgbColor colour, ArgbColor darkOutline,
                                                ArgbColor lightOutline, int32_t radius, float x, float y, float angle) {
    DrawRotatedTextWithOutline(text, colour, PickContrastColour(colour, darkOutline, lightOutline), radius, x, y,
                               angle);
}

void SpriteFont::DrawRotatedTextWithShadow(std::string_view text, ArgbColor colour, ArgbColor shadowColour,
                                           int32_t shadowOffset, float x, float y, float angle) {
    if (shadowOffset != 0) {
        // The shift moves the turning point and is not rotated itself, so the shadow falls down
        // and right on screen whatever the angle.
        float h = ShadowShift(shadowOffset);
        DrawRotatedText(text, shadowColour, x + h, y + h, angle);
    }
    DrawRotatedText(text, colour, x, y, angle);
}

void SpriteFont::DrawRotatedTextWithAutoShadow(std::string_view text, ArgbColor colour, ArgbColor darkShadow,
                                               ArgbColor lightShadow, int32_t shadowOffset, float x, float y,
                                               float angle) {
    DrawRotatedTextWithShadow(text, colour, PickContrastColour(colour, darkShadow, lightShadow), shadowOffset, x, y,
                              angle);
}

// Pure red has lightness 255 / 510 = 0.5 and takes the dark choice; a grey of 60 has 120 / 510 =
// 0.24 and takes the light one.
ArgbColor SpriteFont::PickContrastColour(ArgbColor colour, ArgbColor dark, ArgbColor light) {
    if (colour.Argb == 0xFFFFFFFFu) return dark;
    return colour.GetBrightness() > 0.33f ? dark : light;
}

void SpriteFont::Dispose() {
    // The glyph caches are left alone, so afterwards only characters already cached can be had
    // without the face.
    if (face_ != nullptr) face_->Dispose();
}

} // namespace Veltor
