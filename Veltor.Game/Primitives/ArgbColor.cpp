/*
 * Converts colours between packed bytes, HSV, HSL, linear light and hexadecimal text. FromHsv and
 * FromAhsl reduce to FromAhsv, which shares FromFloats with FromLinear, so the rounding from float
 * to byte happens in one place. In the other direction ToAhsv and ToLinear start from the stored
 * bytes. ToString and TryParse reorder the channels, since text has red first and alpha last while
 * the word has alpha on top.
 */
#include "Veltor.Game/Primitives/ArgbColor.h"

#include "Veltor.Game/Primitives/FloatMinMax.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace Veltor {

namespace {

// A float channel scaled to bytes (the product made in single precision)
// as the low byte of the rounded value; negatives and NaN give 0.
uint32_t ChannelByte(float scaled) {
    double rounded = RoundHalfEven(static_cast<double>(scaled));
    // The mask keeps an oversized channel out of its neighbours: 300 gives 44.
    return SaturatingCast<uint32_t>(rounded) & 0xFF;
}

// Only the colour channels are scaled; alpha is already a byte value, and passing it as the scale
// premultiplies the colour.
ArgbColor FromFloats(int32_t a, RgbFloats c, float scale) {
    return ArgbColor(static_cast<uint32_t>(a) << 24 | ChannelByte(c.R * scale) << 16 | ChannelByte(c.G * scale) << 8 |
                     ChannelByte(c.B * scale));
}

// A trapezoid over the hue: 1 within a sixth of either end, 0 from one third to two thirds; x =
// 0.25 gives |1.5 - 3| - 1 = 0.5.
float HueRamp(float x) { return std::clamp(std::fabs(6.0f * x - 3.0f) - 1.0f, 0.0f, 1.0f); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One two-character slice as a hexadecimal number, white space allowed
// around its digits.
bool ParseHexPair(std::string_view pair, uint32_t& value) {
    std::size_t begin = 0, end = pair.size();
    while (begin < end && IsNumberWhiteSpace(pair[begin])) ++begin;
    while (end > begin && IsNumberWhiteSpace(pair[end - 1])) --end;
    // White space alone is no number, so it fails instead of reading as 0.
    if (begin == end) return false;
    value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        int digit = HexDigit(pair[i]);
        if (digit < 0) return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

} // namespace

ArgbColor ArgbColor::FromHsv(float h, float s, float v) { return FromAhsv(255, h, s, v); }

ArgbColor ArgbColor::FromAhsv(int32_t a, float h, float s, float v) { return FromFloats(a, HsvToRgb(h, s, v), 255.0f); }

ArgbColor ArgbColor::FromAhsl(int32_t a, float h, float s, float l) {
    float v = l + s * FloatMin(l, 1.0f - l);
    // Black has v = 0 and would divide by zero. Otherwise, l = 0.25 and s = 0.6 give v = 0.4 and
    // sv = 0.75.
    float sv = v > 0.0f ? 2.0f * (1.0f - l / v) : 0.0f;
    return FromAhsv(a, h, sv, v);
}

ArgbColor ArgbColor::FromLinear(int32_t a, float r, float g, float b) {
    RgbFloats srgb{LinearToSrgb(r), LinearToSrgb(g), LinearToSrgb(b)};
    return FromFloats(a, srgb, static_cast<float>(a & 0xFF));
}

float ArgbColor::GetBrightness() const {
    int mx = std::max({R(), G(), B()});
    int mn = std::min({R(), G(), B()});
    return static_cast<float>((mx + mn) / 510.0);
}

AhsvFloats ArgbColor::ToAhsv() const {
    HsvFloats hsv = RgbToHsv(R(), G(), B());
    return {A(), hsv.H, hsv.S, hsv.V};
}

HsvFloats ArgbColor::RgbToHsv(uint8_t r, uint8_t g, uint8_t b) {
    return RgbToHsvFloats(r / 255.0f, g / 255.0f, b / 255.0f);
}

HsvFloats ArgbColor::RgbToHsvFloats(float r, float g, float b) {
    float max = FloatMax(r, FloatMax(g, b));
    float min = FloatMin(r, FloatMin(g, b));
    float range = max - min;
    // A grey leaves here, before the divisions by range and max.
    if (range == 0.0f) return {0.0f, 0.0f, max};
    float h;
    if (max == r)
        h = (g - b) / (range * 6.0f);
    else if (max == g)
        h = (b - r) / (range * 6.0f) + 0.33333334f;
    else
        h = (r - g) / (range * 6.0f) + 0.6666667f;
    h -= static_cast<float>(SaturatingCast<int32_t>(h));
    // A red with more blue than green has a negative hue, which wraps round: -0.083 becomes 0.917.
    if (h < 0.0f) h += 1.0f;
    return {h, range / max, max};
}

RgbFloats ArgbColor::HsvToRgb(float h, float s, float v) {
    auto channel = [&](float hue) { return ((HueRamp(hue) - 1.0f) * s + 1.0f) * v; };
    // Green and blue read the same ramp, shifted by two thirds and one third of a turn.
    return {channel(h), channel(std::fmod(h + 0.6666667f, 1.0f)), channel(std::fmod(h + 0.33333334f, 1.0f))};
}

RgbFloats ArgbColor::ToLinear() const {
    float alpha = static_cast<float>(A());
    // Dividing by the alpha byte both undoes the premultiplication and scales to 0..1: 64 / 128 =
    // 0.5.
    return {SrgbToLinear(R() / alpha), SrgbToLinear(G() / alpha), SrgbToLinear(B() / alpha)};
}

// The powers are taken in double precision of the single-precision operands
// and exponent, then rounded back, so results are the same on every platform.
float ArgbColor::SrgbToLinear(float x) {
    if (x <= 0.04045f) return x / 12.92f;
    return static_cast<float>(std::pow(static_cast<double>((x + 0.055f) / 1.055f), static_cast<double>(2.4f)));
}

float ArgbColor::LinearToSrgb(float x) {
    // The linear part also takes negatives, which a fractional power would turn into NaN.
    if (x <= 0.0031308f) return x * 12.92f;
    return 1.055f * static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(1.0f / 2.4f))) - 0.055f;
}

std::string ArgbColor::ToString() const {
    uint8_t bytes[4] = {R(), G(), B(), A()};
    return BytesToHex(std::span<const uint8_t>(bytes, A() < 255 ? 4 : 3), HexCase::Upper);
}

bool ArgbColor::TryParse(std::string_view text, ArgbColor& colour) {
    // Cleared first, so a failure at a later pair still leaves 0.
    colour = ArgbColor();
    std::string_view trimmed = TrimWhiteSpace(text);
    // Anything outside ASCII left after trimming is neither a digit nor white
    // space a pair may hold, so such a text never parses.
    if (trimmed.size() != 6 && trimmed.size() != 8) return false;
    // Six digits never reach the fourth entry, so alpha stays opaque.
    uint32_t channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < trimmed.size() / 2; ++i)
        if (!ParseHexPair(trimmed.substr(2 * i, 2), channel[i])) return false;
    colour = ArgbColor(channel[3] << 24 | channel[0] << 16 | channel[1] << 8 | channel[2]);
    return true;
}

} // namespace Veltor
