#pragma once

// What the text items need of a font: a text's size in pixels, and drawing
// it with a contrast outline whose colour is picked from a dark and a
// light one. SpriteTextFace forwards to a sprite font.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class SpriteFont;
} // namespace Veltor

namespace Veltor::Common {

class TextFace {
public:
    virtual ~TextFace() = default;
    virtual Int2Pair Measure(std::string_view text) const = 0;
    virtual void DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast,
                                      ArgbColor lightContrast, int32_t outlineSize, float x, float y) const = 0;

protected:
    TextFace() = default;
    TextFace(const TextFace&) = default;
    TextFace& operator=(const TextFace&) = default;
};

class SpriteTextFace final : public TextFace {
public:
    explicit SpriteTextFace(SpriteFont& font) noexcept : font_(&font) {}
    Int2Pair Measure(std::string_view text) const override;
    void DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast, ArgbColor lightContrast,
                              int32_t outlineSize, float x, float y) const override;

private:
    SpriteFont* font_;
};

} // namespace Veltor::Common
