/*
 * Packs a colour into one 32-bit word and converts it to and from byte channels, HSV, HSL, linear
 * light and hexadecimal text. Every factory ends in that word and the channel accessors cut bytes
 * out of it again, so there is no second copy of the state to keep in step. The small float
 * structs carry channels between the conversions and check no ranges. Packing, access and
 * comparison are constexpr and defined here, while the float and text conversions are only
 * declared. The named colours are declared inside the class and get their values after it, once
 * the type is complete.
 */
#pragma once

// The colour value of rendering, the interface and data files: 32-bit ARGB
// with alpha in bits 31..24 (255 is opaque). Text form: hexadecimal RRGGBB,
// or RRGGBBAA when alpha is below 255, in upper case and without a prefix.
//
// The float conversions compute in single precision, as the renderer does;
// float channels become bytes by rounding x * 255 to the nearest integer
// (halves to even), negative values giving 0 and values above 255 wrapping
// through the byte mask (256 becomes 0).

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

// Carries gamma-encoded channels out of HsvToRgb but linear light out of ToLinear. The type does
// not record which, so the caller has to keep them apart.
struct RgbFloats {
    float R = 0, G = 0, B = 0;
};

// Hue is a fraction of a full turn, not degrees: red is 0, green about 0.333 and blue about 0.667.
struct HsvFloats {
    float H = 0, S = 0, V = 0;
};

// Alpha stays a byte value of 0..255 beside three fractions, which is the mix that FromAhsv takes,
// so the fields can be passed back to it as they are.
struct AhsvFloats {
    uint8_t A = 0;
    float H = 0, S = 0, V = 0;
};

// A plain value of one word, cheap to copy. Nothing in it marks whether the colour bytes are
// premultiplied by alpha: FromLinear and ToLinear treat them so, while the HSV conversions take
// them as they stand.
class ArgbColor {
public:
    // Below alpha, bits 23..16 hold red, 15..8 green and 7..0 blue: 0xFF6495ED is alpha 255, red
    // 100, green 149, blue 237. The field is public, so a write to it replaces all four channels
    // at once.
    uint32_t Argb = 0;

    // A default colour is black with alpha 0. It equals Zero but not Transparent, whose colour
    // bytes are 255.
    constexpr ArgbColor() = default;
    // Explicit, so that a bare integer is never taken for a colour, for instance as the second
    // argument of the two-argument FromArgb.
    constexpr explicit ArgbColor(uint32_t argb) : Argb(argb) {}

    // The word must already contain its alpha: 0x00FF0000 is a red with alpha 0, and an opaque red
    // needs 0xFFFF0000.
    static constexpr ArgbColor FromArgb(uint32_t argb) { return ArgbColor(argb); }
    // Only the low 8 bits of each component count (alpha is shifted as a
    // 32-bit value, so its higher bits fall off the top).
    static constexpr ArgbColor FromRgb(int32_t r, int32_t g, int32_t b) { return FromArgb(255, r, g, b); }
    // The masks stop a component from spilling into the next byte: a red of 256 becomes 0 and one
    // of -1 becomes 255. FromArgb(128, 255, 165, 0) gives 0x80FFA500.
    static constexpr ArgbColor FromArgb(int32_t a, int32_t r, int32_t g, int32_t b) {
        return ArgbColor(static_cast<uint32_t>(a) << 24 | (static_cast<uint32_t>(r) & 0xFF) << 16 |
                         (static_cast<uint32_t>(g) & 0xFF) << 8 | (static_cast<uint32_t>(b) & 0xFF));
    }
    // The colour of c with another alpha.
    static constexpr ArgbColor FromArgb(int32_t a, ArgbColor c) {
        // The colour bytes are not rescaled to the new alpha: Red with alpha 128 is 0x80FF0000,
        // and White with alpha 0 equals Transparent.
        return ArgbColor(static_cast<uint32_t>(a) << 24 | (c.Argb & 0x00FFFFFF));
    }
    // Gives an opaque colour. The hue is expected in 0..1, because HsvToRgb wraps only the shifted
    // hues it uses for green and blue. A hue of one third at full saturation and value gives Lime,
    // not Green.
    static ArgbColor FromHsv(float h, float s, float v);
    // Alpha is a byte value, unlike the fractions after it, and is stored without being multiplied
    // into the colour.
    static ArgbColor FromAhsv(int32_t a, float h, float s, float v);
    // Goes through HSV, whose value and saturation differ from the HSL ones. Lightness 1 gives
    // white whatever the hue, and lightness 0.5 at full saturation gives the pure hue.
    static ArgbColor FromAhsl(int32_t a, float h, float s, float l);
    // Linear-light channels, premultiplied by the alpha byte (a & 0xFF).
    static ArgbColor FromLinear(int32_t a, float r, float g, float b);

    // The inverse of the one-argument FromArgb.
    constexpr uint32_t ToArgb() const noexcept { return Argb; }
    constexpr uint8_t A() const noexcept { return static_cast<uint8_t>(Argb >> 24); }
    // The cast to a byte drops the alpha bits that remain above red after the shift: 0xFFFFA500 >>
    // 16 is 0xFFFF, of which 255 is kept.
    constexpr uint8_t R() const noexcept { return static_cast<uint8_t>(Argb >> 16); }
    constexpr uint8_t G() const noexcept { return static_cast<uint8_t>(Argb >> 8); }
    constexpr uint8_t B() const noexcept { return static_cast<uint8_t>(Argb); }

    // The HSL lightness, (max + min) / 510.
    float GetBrightness() const;
    // Reads the bytes without dividing by alpha, so a colour premultiplied by FromLinear reports a
    // value lowered by its alpha.
    AhsvFloats ToAhsv() const;
    // Scales the bytes by 1/255 and leaves the rest to RgbToHsvFloats: (255, 165, 0) gives a hue
    // of about 0.108 with saturation and value 1.
    static HsvFloats RgbToHsv(uint8_t r, uint8_t g, uint8_t b);
    // Hue, saturation and value in 0..1; a grey has hue and saturation 0.
    static HsvFloats RgbToHsvFloats(float r, float g, float b);
    // Saturation 0 returns v in all three channels whatever the hue. The results are not clamped,
    // so a v above 1 gives channels above 1.
    static RgbFloats HsvToRgb(float h, float s, float v);
    // The colour bytes read as premultiplied by alpha, in linear light. An
    // alpha of 0 gives non-finite channels.
    RgbFloats ToLinear() const;
    // Undoes the sRGB curve for one channel already scaled to 0..1: 0.5 gives about 0.214, while 0
    // and 1 map to themselves. Alpha must be divided out beforehand, as ToLinear does.
    static float SrgbToLinear(float x);
    // The opposite of SrgbToLinear: 0.214 gives about 0.5. The two switch from line to power at
    // matching points, since 0.04045 / 12.92 is about 0.0031308.
    static float LinearToSrgb(float x);

    // Compares the whole word, alpha included, so Transparent and White differ although their
    // colour bytes are the same.
    friend constexpr bool operator==(ArgbColor, ArgbColor) = default;
    constexpr bool Equals(ArgbColor other) const noexcept { return Argb == other.Argb; }
    // Colours all hash alike; they are not meant to be keys.
    constexpr int32_t GetHashCode() const noexcept { return 0; }

    // Alpha moves from the top of the word to the end of the text: Orange gives FFA500 and
    // Transparent gives FFFFFF00. TryParse turns either text back into the same word.
    std::string ToString() const;

    // Parses RRGGBB or RRGGBBAA (digits of either case) after trimming white
    // space; each pair may itself have white space before or after its digits.
    // False, with colour set to 0, for any other text.
    static bool TryParse(std::string_view text, ArgbColor& colour);

    // All channels 0 (not one of the named colours).
    static const ArgbColor Zero;

    // The named colours.
    static const ArgbColor Transparent;
    // These are declarations only, const and not constexpr because the class is still incomplete
    // here. A new colour needs both a line in this list and a definition after the class.
    static const ArgbColor AliceBlue;
    static const ArgbColor AntiqueWhite;
    static const ArgbColor Aqua;
    static const ArgbColor Aquamarine;
    static const ArgbColor Azure;
    static const ArgbColor Beige;
    static const ArgbColor Bisque;
    static const ArgbColor Black;
    static const ArgbColor BlanchedAlmond;
    static const ArgbColor Blue;
    static const ArgbColor BlueViolet;
    static const ArgbColor Brown;
    static const ArgbColor BurlyWood;
    static const ArgbColor CadetBlue;
    static const ArgbColor Chartreuse;
    static const ArgbColor Chocolate;
    static const ArgbColor Coral;
    static const ArgbColor CornflowerBlue;
    static const ArgbColor Cornsilk;
    static const ArgbColor Crimson;
    static const ArgbColor Cyan;
    static const ArgbColor DarkBlue;
    static const ArgbColor DarkCyan;
    static const ArgbColor DarkGoldenrod;
    static const ArgbColor DarkGray;
    static const ArgbColor DarkGreen;
    static const ArgbColor DarkKhaki;
    static const ArgbColor DarkMagenta;
    static const ArgbColor DarkOliveGreen;
    static const ArgbColor DarkOrange;
    static const ArgbColor DarkOrchid;
    static const ArgbColor DarkRed;
    static const ArgbColor DarkSalmon;
    // A lighter and less saturated green than SeaGreen and MediumSeaGreen.
    static const ArgbColor MutedSeaGreen;
    static const ArgbColor DarkSlateBlue;
    static const ArgbColor DarkSlateGray;
    static const ArgbColor DarkTurquoise;
    static const ArgbColor DarkViolet;
    static const ArgbColor DeepPink;
    static const ArgbColor DeepSkyBlue;
    static const ArgbColor DimGray;
    static const ArgbColor DodgerBlue;
    static const ArgbColor Firebrick;
    static const ArgbColor FloralWhite;
    static const ArgbColor ForestGreen;
    static const ArgbColor Fuchsia;
    static const ArgbColor Gainsboro;
    static const ArgbColor GhostWhite;
    static const ArgbColor Gold;
    static const ArgbColor Goldenrod;
    static const ArgbColor Gray;
    // Half-strength green (0, 128, 0); the full-strength one is Lime.
    static const ArgbColor Green;
    static const ArgbColor GreenYellow;
    static const ArgbColor Honeydew;
    static const ArgbColor HotPink;
    static const ArgbColor IndianRed;
    static const ArgbColor Indigo;
    static const ArgbColor Ivory;
    static const ArgbColor Khaki;
    static const ArgbColor Lavender;
    static const ArgbColor LavenderBlush;
    static const ArgbColor LawnGreen;
    static const ArgbColor LemonChiffon;
    static const ArgbColor LightBlue;
    static const ArgbColor LightCoral;
    static const ArgbColor LightCyan;
    static const ArgbColor LightGoldenrodYellow;
    static const ArgbColor LightGray;
    static const ArgbColor LightGreen;
    static const ArgbColor LightPink;
    static const ArgbColor LightSalmon;
    static const ArgbColor LightSeaGreen;
    static const ArgbColor LightSkyBlue;
    static const ArgbColor LightSlateGray;
    static const ArgbColor LightSteelBlue;
    static const ArgbColor LightYellow;
    static const ArgbColor Lime;
    static const ArgbColor LimeGreen;
    static const ArgbColor Linen;
    static const ArgbColor Magenta;
    static const ArgbColor Maroon;
    static const ArgbColor MediumAquamarine;
    static const ArgbColor MediumBlue;
    static const ArgbColor MediumOrchid;
    static const ArgbColor MediumPurple;
    static const ArgbColor MediumSeaGreen;
    static const ArgbColor MediumSlateBlue;
    static const ArgbColor MediumSpringGreen;
    static const ArgbColor MediumTurquoise;
    static const ArgbColor MediumVioletRed;
    static const ArgbColor MidnightBlue;
    static const ArgbColor MintCream;
    static const ArgbColor MistyRose;
    static const ArgbColor Moccasin;
    static const ArgbColor NavajoWhite;
    static const ArgbColor Navy;
    static const ArgbColor OldLace;
    static const ArgbColor Olive;
    static const ArgbColor OliveDrab;
    static const ArgbColor Orange;
    static const ArgbColor OrangeRed;
    static const ArgbColor Orchid;
    static const ArgbColor PaleGoldenrod;
    static const ArgbColor PaleGreen;
    static const ArgbColor PaleTurquoise;
    static const ArgbColor PaleVioletRed;
    static const ArgbColor PapayaWhip;
    static const ArgbColor PeachPuff;
    static const ArgbColor Peru;
    static const ArgbColor Pink;
    static const ArgbColor Plum;
    static const ArgbColor PowderBlue;
    static const ArgbColor Purple;
    static const ArgbColor Red;
    static const ArgbColor RosyBrown;
    static const ArgbColor RoyalBlue;
    static const ArgbColor SaddleBrown;
    static const ArgbColor Salmon;
    static const ArgbColor SandyBrown;
    static const ArgbColor SeaGreen;
    static const ArgbColor SeaShell;
    static const ArgbColor Sienna;
    static const ArgbColor Silver;
    static const ArgbColor SkyBlue;
    static const ArgbColor SlateBlue;
    static const ArgbColor SlateGray;
    static const ArgbColor Snow;
    static const ArgbColor SpringGreen;
    static const ArgbColor SteelBlue;
    static const ArgbColor Tan;
    static const ArgbColor Teal;
    static const ArgbColor Thistle;
    static const ArgbColor Tomato;
    static const ArgbColor Turquoise;
    static const ArgbColor Violet;
    static const ArgbColor Wheat;
    static const ArgbColor White;
    static const ArgbColor WhiteSmoke;
    static const ArgbColor Yellow;
    static const ArgbColor YellowGreen;
};

// The definitions are inline, so that each source file including this header shares one object per
// colour, and constexpr, so that the values are ready before any dynamic initialisation and can be
// used in constant expressions.
inline constexpr ArgbColor ArgbColor::Zero{0u};
// White with alpha 0, not black: replacing the alpha alone, with FromArgb(255, Transparent), gives
// White.
inline constexpr ArgbColor ArgbColor::Transparent{0x00FFFFFFu};
inline constexpr ArgbColor ArgbColor::AliceBlue{0xFFF0F8FFu};
inline constexpr ArgbColor ArgbColor::AntiqueWhite{0xFFFAEBD7u};
// The same word as Cyan, so the two compare equal and a colour cannot be traced back to one name.
inline constexpr ArgbColor ArgbColor::Aqua{0xFF00FFFFu};
inline constexpr ArgbColor ArgbColor::Aquamarine{0xFF7FFFD4u};
inline constexpr ArgbColor ArgbColor::Azure{0xFFF0FFFFu};
inline constexpr ArgbColor ArgbColor::Beige{0xFFF5F5DCu};
inline constexpr ArgbColor ArgbColor::Bisque{0xFFFFE4C4u};
// Differs from Zero in alpha only.
inline constexpr ArgbColor ArgbColor::Black{0xFF000000u};
inline constexpr ArgbColor ArgbColor::BlanchedAlmond{0xFFFFEBCDu};
inline constexpr ArgbColor ArgbColor::Blue{0xFF0000FFu};
inline constexpr ArgbColor ArgbColor::BlueViolet{0xFF8A2BE2u};
inline constexpr ArgbColor ArgbColor::Brown{0xFFA52A2Au};
inline constexpr ArgbColor ArgbColor::BurlyWood{0xFFDEB887u};
inline constexpr ArgbColor ArgbColor::CadetBlue{0xFF5F9EA0u};
inline constexpr ArgbColor ArgbColor::Chartreuse{0xFF7FFF00u};
inline constexpr ArgbColor ArgbColor::Chocolate{0xFFD2691Eu};
inline constexpr ArgbColor ArgbColor::Coral{0xFFFF7F50u};
inline constexpr ArgbColor ArgbColor::CornflowerBlue{0xFF6495EDu};
inline constexpr ArgbColor ArgbColor::Cornsilk{0xFFFFF8DCu};
// Blue exceeds green under a dominant red, so the hue starts negative and is wrapped: -40 / (200 *
// 6) = -0.033 becomes 0.967.
inline constexpr ArgbColor ArgbColor::Crimson{0xFFDC143Cu};
inline constexpr ArgbColor ArgbColor::Cyan{0xFF00FFFFu};
inline constexpr ArgbColor ArgbColor::DarkBlue{0xFF00008Bu};
inline constexpr ArgbColor ArgbColor::DarkCyan{0xFF008B8Bu};
inline constexpr ArgbColor ArgbColor::DarkGoldenrod{0xFFB8860Bu};
// Lighter than Gray despite the name: 169 against 128 per channel. DimGray, at 105, is the darker
// one.
inline constexpr ArgbColor ArgbColor::DarkGray{0xFFA9A9A9u};
inline constexpr ArgbColor ArgbColor::DarkGreen{0xFF006400u};
inline constexpr ArgbColor ArgbColor::DarkKhaki{0xFFBDB76Bu};
inline constexpr ArgbColor ArgbColor::DarkMagenta{0xFF8B008Bu};
inline constexpr ArgbColor ArgbColor::DarkOliveGreen{0xFF556B2Fu};
inline constexpr ArgbColor ArgbColor::DarkOrange{0xFFFF8C00u};
inline constexpr ArgbColor ArgbColor::DarkOrchid{0xFF9932CCu};
inline constexpr ArgbColor ArgbColor::DarkRed{0xFF8B0000u};
inline constexpr ArgbColor ArgbColor::DarkSalmon{0xFFE9967Au};
inline constexpr ArgbColor ArgbColor::MutedSeaGreen{0xFF8FBC8Bu};
inline constexpr ArgbColor ArgbColor::DarkSlateBlue{0xFF483D8Bu};
inline constexpr ArgbColor ArgbColor::DarkSlateGray{0xFF2F4F4Fu};
inline constexpr ArgbColor ArgbColor::DarkTurquoise{0xFF00CED1u};
inline constexpr ArgbColor ArgbColor::DarkViolet{0xFF9400D3u};
inline constexpr ArgbColor ArgbColor::DeepPink{0xFFFF1493u};
inline constexpr ArgbColor ArgbColor::DeepSkyBlue{0xFF00BFFFu};
inline constexpr ArgbColor ArgbColor::DimGray{0xFF696969u};
inline constexpr ArgbColor ArgbColor::DodgerBlue{0xFF1E90FFu};
inline constexpr ArgbColor ArgbColor::Firebrick{0xFFB22222u};
inline constexpr ArgbColor ArgbColor::FloralWhite{0xFFFFFAF0u};
inline constexpr ArgbColor ArgbColor::ForestGreen{0xFF228B22u};
// The same word as Magenta, so the two compare equal.
inline constexpr ArgbColor ArgbColor::Fuchsia{0xFFFF00FFu};
inline constexpr ArgbColor ArgbColor::Gainsboro{0xFFDCDCDCu};
inline constexpr ArgbColor ArgbColor::GhostWhite{0xFFF8F8FFu};
inline constexpr ArgbColor ArgbColor::Gold{0xFFFFD700u};
inline constexpr ArgbColor ArgbColor::Goldenrod{0xFFDAA520u};
// Equal channels make the range 0, so RgbToHsv returns hue 0, saturation 0 and a value of 128 /
// 255, about 0.502.
inline constexpr ArgbColor ArgbColor::Gray{0xFF808080u};
inline constexpr ArgbColor ArgbColor::Green{0xFF008000u};
inline constexpr ArgbColor ArgbColor::GreenYellow{0xFFADFF2Fu};
inline constexpr ArgbColor ArgbColor::Honeydew{0xFFF0FFF0u};
inline constexpr ArgbColor ArgbColor::HotPink{0xFFFF69B4u};
inline constexpr ArgbColor ArgbColor::IndianRed{0xFFCD5C5Cu};
inline constexpr ArgbColor ArgbColor::Indigo{0xFF4B0082u};
inline constexpr ArgbColor ArgbColor::Ivory{0xFFFFFFF0u};
inline constexpr ArgbColor ArgbColor::Khaki{0xFFF0E68Cu};
inline constexpr ArgbColor ArgbColor::Lavender{0xFFE6E6FAu};
inline constexpr ArgbColor ArgbColor::LavenderBlush{0xFFFFF0F5u};
inline constexpr ArgbColor ArgbColor::LawnGreen{0xFF7CFC00u};
inline constexpr ArgbColor ArgbColor::LemonChiffon{0xFFFFFACDu};
inline constexpr ArgbColor ArgbColor::LightBlue{0xFFADD8E6u};
inline constexpr ArgbColor ArgbColor::LightCoral{0xFFF08080u};
inline constexpr ArgbColor ArgbColor::LightCyan{0xFFE0FFFFu};
inline constexpr ArgbColor ArgbColor::LightGoldenrodYellow{0xFFFAFAD2u};
inline constexpr ArgbColor ArgbColor::LightGray{0xFFD3D3D3u};
inline constexpr ArgbColor ArgbColor::LightGreen{0xFF90EE90u};
inline constexpr ArgbColor ArgbColor::LightPink{0xFFFFB6C1u};
inline constexpr ArgbColor ArgbColor::LightSalmon{0xFFFFA07Au};
inline constexpr ArgbColor ArgbColor::LightSeaGreen{0xFF20B2AAu};
inline constexpr ArgbColor ArgbColor::LightSkyBlue{0xFF87CEFAu};
inline constexpr ArgbColor ArgbColor::LightSlateGray{0xFF778899u};
inline constexpr ArgbColor ArgbColor::LightSteelBlue{0xFFB0C4DEu};
inline constexpr ArgbColor ArgbColor::LightYellow{0xFFFFFFE0u};
// Green at full strength, which is what FromRgb(0, 255, 0) returns.
inline constexpr ArgbColor ArgbColor::Lime{0xFF00FF00u};
inline constexpr ArgbColor ArgbColor::LimeGreen{0xFF32CD32u};
inline constexpr ArgbColor ArgbColor::Linen{0xFFFAF0E6u};
inline constexpr ArgbColor ArgbColor::Magenta{0xFFFF00FFu};
// FromHsv(0, 1, 0.5f) arrives at this word: 0.5 * 255 = 127.5, and the half rounds to the even
// 128.
inline constexpr ArgbColor ArgbColor::Maroon{0xFF800000u};
inline constexpr ArgbColor ArgbColor::MediumAquamarine{0xFF66CDAAu};
inline constexpr ArgbColor ArgbColor::MediumBlue{0xFF0000CDu};
inline constexpr ArgbColor ArgbColor::MediumOrchid{0xFFBA55D3u};
inline constexpr ArgbColor ArgbColor::MediumPurple{0xFF9370DBu};
inline constexpr ArgbColor ArgbColor::MediumSeaGreen{0xFF3CB371u};
inline constexpr ArgbColor ArgbColor::MediumSlateBlue{0xFF7B68EEu};
inline constexpr ArgbColor ArgbColor::MediumSpringGreen{0xFF00FA9Au};
inline constexpr ArgbColor ArgbColor::MediumTurquoise{0xFF48D1CCu};
inline constexpr ArgbColor ArgbColor::MediumVioletRed{0xFFC71585u};
inline constexpr ArgbColor ArgbColor::MidnightBlue{0xFF191970u};
inline constexpr ArgbColor ArgbColor::MintCream{0xFFF5FFFAu};
inline constexpr ArgbColor ArgbColor::MistyRose{0xFFFFE4E1u};
inline constexpr ArgbColor ArgbColor::Moccasin{0xFFFFE4B5u};
inline constexpr ArgbColor ArgbColor::NavajoWhite{0xFFFFDEADu};
inline constexpr ArgbColor ArgbColor::Navy{0xFF000080u};
inline constexpr ArgbColor ArgbColor::OldLace{0xFFFDF5E6u};
inline constexpr ArgbColor ArgbColor::Olive{0xFF808000u};
inline constexpr ArgbColor ArgbColor::OliveDrab{0xFF6B8E23u};
// Its brightness is (255 + 0) / 510 = 0.5; the middle channel, 165, plays no part.
inline constexpr ArgbColor ArgbColor::Orange{0xFFFFA500u};
inline constexpr ArgbColor ArgbColor::OrangeRed{0xFFFF4500u};
inline constexpr ArgbColor ArgbColor::Orchid{0xFFDA70D6u};
inline constexpr ArgbColor ArgbColor::PaleGoldenrod{0xFFEEE8AAu};
inline constexpr ArgbColor ArgbColor::PaleGreen{0xFF98FB98u};
inline constexpr ArgbColor ArgbColor::PaleTurquoise{0xFFAFEEEEu};
inline constexpr ArgbColor ArgbColor::PaleVioletRed{0xFFDB7093u};
inline constexpr ArgbColor ArgbColor::PapayaWhip{0xFFFFEFD5u};
inline constexpr ArgbColor ArgbColor::PeachPuff{0xFFFFDAB9u};
inline constexpr ArgbColor ArgbColor::Peru{0xFFCD853Fu};
inline constexpr ArgbColor ArgbColor::Pink{0xFFFFC0CBu};
inline constexpr ArgbColor ArgbColor::Plum{0xFFDDA0DDu};
inline constexpr ArgbColor ArgbColor::PowderBlue{0xFFB0E0E6u};
inline constexpr ArgbColor ArgbColor::Purple{0xFF800080u};
// Hue 0 by the red branch of RgbToHsvFloats, as green and blue are equal.
inline constexpr ArgbColor ArgbColor::Red{0xFFFF0000u};
inline constexpr ArgbColor ArgbColor::RosyBrown{0xFFBC8F8Fu};
inline constexpr ArgbColor ArgbColor::RoyalBlue{0xFF4169E1u};
inline constexpr ArgbColor ArgbColor::SaddleBrown{0xFF8B4513u};
inline constexpr ArgbColor ArgbColor::Salmon{0xFFFA8072u};
inline constexpr ArgbColor ArgbColor::SandyBrown{0xFFF4A460u};
inline constexpr ArgbColor ArgbColor::SeaGreen{0xFF2E8B57u};
inline constexpr ArgbColor ArgbColor::SeaShell{0xFFFFF5EEu};
inline constexpr ArgbColor ArgbColor::Sienna{0xFFA0522Du};
inline constexpr ArgbColor ArgbColor::Silver{0xFFC0C0C0u};
inline constexpr ArgbColor ArgbColor::SkyBlue{0xFF87CEEBu};
inline constexpr ArgbColor ArgbColor::SlateBlue{0xFF6A5ACDu};
inline constexpr ArgbColor ArgbColor::SlateGray{0xFF708090u};
inline constexpr ArgbColor ArgbColor::Snow{0xFFFFFAFAu};
inline constexpr ArgbColor ArgbColor::SpringGreen{0xFF00FF7Fu};
inline constexpr ArgbColor ArgbColor::SteelBlue{0xFF4682B4u};
inline constexpr ArgbColor ArgbColor::Tan{0xFFD2B48Cu};
inline constexpr ArgbColor ArgbColor::Teal{0xFF008080u};
inline constexpr ArgbColor ArgbColor::Thistle{0xFFD8BFD8u};
inline constexpr ArgbColor ArgbColor::Tomato{0xFFFF6347u};
inline constexpr ArgbColor ArgbColor::Turquoise{0xFF40E0D0u};
inline constexpr ArgbColor ArgbColor::Violet{0xFFEE82EEu};
inline constexpr ArgbColor ArgbColor::Wheat{0xFFF5DEB3u};
// All bits set; the text form is FFFFFF, without alpha digits because the colour is opaque.
inline constexpr ArgbColor ArgbColor::White{0xFFFFFFFFu};
inline constexpr ArgbColor ArgbColor::WhiteSmoke{0xFFF5F5F5u};
// Red and green tie for the maximum and the red branch is tested first, giving 1 / 6; the green
// branch would give the same hue, -1 / 6 + 1 / 3.
inline constexpr ArgbColor ArgbColor::Yellow{0xFFFFFF00u};
inline constexpr ArgbColor ArgbColor::YellowGreen{0xFF9ACD32u};

} // namespace Veltor
