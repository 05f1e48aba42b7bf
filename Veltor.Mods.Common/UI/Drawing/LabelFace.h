#pragma once

// What the labels need of a font beyond measuring: its top offset (the
// blank rows above the capitals, which vertical centring leaves out) and
// drawing plain, outlined (DrawTextWithContrast) and with a shadow whose
// colour contrasts with the text's. SpriteLabelFace forwards to a sprite
// font of the renderer's font table.

#include "Veltor.Mods.Common/DrawItems/TextFace.h"

namespace Veltor::Common {

class LabelFace : public TextFace {
public:
    virtual int32_t TopOffset() const = 0;
    virtual void DrawPlain(std::string_view text, ArgbColor colour, float x, float y) const = 0;
    virtual void DrawShadowed(std::string_view text, ArgbColor colour, ArgbColor darkShadow, ArgbColor lightShadow,
                              int32_t distance, float x, float y) const = 0;
    // DrawTextWithContrast turned about (x, y) by the angle in radians. A
    // face that cannot turn text raises NotSupportedError.
    virtual void DrawRotatedWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast,
                                         ArgbColor lightContrast, int32_t outlineSize, float x, float y,
                                         float angle) const;

protected:
    LabelFace() = default;
    LabelFace(const LabelFace&) = default;
    LabelFace& operator=(const LabelFace&) = default;
};

class SpriteLabelFace final : public LabelFace {
public:
    explicit SpriteLabelFace(SpriteFont& font) noexcept : font_(&font) {}
    Int2Pair Measure(std::string_view text) const override;
    void DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast, ArgbColor lightContrast,
                              int32_t outlineSize, float x, float y) const override;
    int32_t TopOffset() const override;
    void DrawPlain(std::string_view text, ArgbColor colour, float x, float y) const override;
    void DrawShadowed(std::string_view text, ArgbColor colour, ArgbColor darkShadow, ArgbColor lightShadow,
                      int32_t distance, float x, float y) const override;
    void DrawRotatedWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast,
                                 ArgbColor lightContrast, int32_t outlineSize, float x, float y,
                                 float angle) const override;

private:
    SpriteFont* font_;
};

} // namespace Veltor::Common
