#pragma once

// Text as sprites. A platform font face rasterises glyphs on demand at the
// font's pixel size times the device scale (device pixels per text unit);
// they are packed into the renderer's shared glyph sheets and cached per
// character until the scale changes. Text is measured in text units and
// drawn in the user-interface pass with every glyph on a whole device pixel,
// plain, with an outline (a dilated copy of each glyph drawn first), with a
// drop shadow or rotated. Characters are UTF-16 code units of the UTF-8
// text. Game thread only.

#include "Veltor.Game/Graphics/Interface/GlyphInfo.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Veltor {

class FontApi;
class PlatformApi;
class SheetBuilder;
class SpriteDrawer;

class SpriteFont {
public:
    // Fonts this small make the printable ASCII glyphs at once.
    static constexpr int32_t EagerGlyphSize = 24;

    // ArgumentError "glyphSheets" for a builder not of kind 4; the platform
    // makes the face from the bytes.
    SpriteFont(PlatformApi& platform, const std::string& fileName, std::vector<uint8_t> fontBytes, int32_t size,
               int32_t ascent, SheetBuilder& glyphSheets, float deviceScale);
    SpriteFont(const SpriteFont&) = delete;
    SpriteFont& operator=(const SpriteFont&) = delete;
    ~SpriteFont();

    // Stores the scale and forgets the glyphs made at the old one.
    void SetScale(float deviceScale);
    float DeviceScale() const noexcept { return deviceScale_; }
    int32_t Size() const noexcept { return size_; }
    // Pixel size minus the definition's ascent.
    int32_t TopOffset() const noexcept { return topOffset_; }

    // (width, height) in text units: the widest line rounded up, and the
    // line count times the size; (0, size) for an empty text.
    Int2Pair Measure(std::string_view text);
    float LineWidth(std::u16string_view characters);

    void DrawText(std::string_view text, ArgbColor colour, float x, float y);
    void DrawTextWithOutline(std::string_view text, ArgbColor colour, ArgbColor outlineColour, int32_t radius, float x,
                             float y);
    void DrawTextWithAutoOutline(std::string_view text, ArgbColor colour, ArgbColor darkOutline, ArgbColor lightOutline,
                                 int32_t radius, float x, float y);
    void DrawTextWithShadow(std::string_view text, ArgbColor colour, ArgbColor shadowColour, int32_t shadowOffset,
                            float x, float y);
    void DrawTextWithAutoShadow(std::string_view text, ArgbColor colour, ArgbColor darkShadow, ArgbColor lightShadow,
                                int32_t shadowOffset, float x, float y);
    // Rotated about (x, y) by angle radians.
    void DrawRotatedText(std::string_view text, ArgbColor colour, float x, float y, float angle);
    void DrawRotatedTextWithOutline(std::string_view text, ArgbColor colour, ArgbColor outlineColour, int32_t radius,
                                    float x, float y, float angle);
    void DrawRotatedTextWithAutoOutline(std::string_view text, ArgbColor colour, ArgbColor darkOutline,
                                        ArgbColor lightOutline, int32_t radius, float x, float y, float angle);
    void DrawRotatedTextWithShadow(std::string_view text, ArgbColor colour, ArgbColor shadowColour,
                                   int32_t shadowOffset, float x, float y, float angle);
    void DrawRotatedTextWithAutoShadow(std::string_view text, ArgbColor colour, ArgbColor darkShadow,
                                       ArgbColor lightShadow, int32_t shadowOffset, float x, float y, float angle);

    // The dark choice for opaque white and for colours whose lightness
    // (min + max) / 510 is above 0.33, else the light one.
    static ArgbColor PickContrastColour(ArgbColor colour, ArgbColor dark, ArgbColor light);
    // (2r + 1)^2 weights of a disc of radius r, row-major, anti-aliased at
    // the rim by 25 samples per cell.
    static std::vector<float> BuildOutlineKernel(int32_t radius);

    // The cached glyph of a character, made on first use.
    const GlyphInfo& Glyph(char16_t character);
    const SpriteFrame& OutlineGlyph(char16_t character, int32_t radius);

    // Releases the face; the glyph sheets belong to the renderer.
    void Dispose();

private:
    GlyphInfo CreateGlyph(char16_t character);
    SpriteFrame CreateOutlineGlyph(char16_t character, int32_t radius);
    const std::vector<float>& OutlineKernel(int32_t radius);
    // Plain glyphs, or the outline glyphs of a device radius when it is above 0.
    void DrawGlyphs(std::u16string_view text, ArgbColor colour, float x, float y, int32_t outlineRadius);
    // The same turned about (x, y) by the angle.
    void DrawRotatedGlyphs(std::u16string_view text, ArgbColor colour, float x, float y, float angle,
                           int32_t outlineRadius);
    // A whole number of device pixels of the shadow offset, in text units.
    float ShadowShift(int32_t shadowOffset) const;
    SpriteDrawer& Drawer() const;

    SheetBuilder& glyphSheets_;
    std::unique_ptr<FontApi> face_;
    std::unordered_map<char16_t, GlyphInfo> glyphs_;
    std::map<std::pair<char16_t, int32_t>, SpriteFrame> outlineGlyphs_;
    std::map<int32_t, std::vector<float>> outlineKernels_;
    int32_t topOffset_ = 0;
    int32_t size_ = 0;
    float deviceScale_ = 1;
};

} // namespace Veltor
