/*
 * Provides the label face that hands measuring and drawing straight to a sprite font, and the base
 * class's fallback for turned text, which throws. The face holds a bare pointer to its font, so
 * the font must outlive any use of the face.
 */
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"

#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

// Has a body instead of being pure virtual, so a face that cannot turn text need not override it.
void LabelFace::DrawRotatedWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float,
                                        float) const {
    throw NotSupportedError("This font face does not draw turned text.");
}

Int2Pair SpriteLabelFace::Measure(std::string_view text) const { return font_->Measure(text); }

void SpriteLabelFace::DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast,
                                           ArgbColor lightContrast, int32_t outlineSize, float x, float y) const {
    // Neither contrast colour is picked here; both go on to the font.
    font_->DrawTextWithAutoOutline(text, colour, darkContrast, lightContrast, outlineSize, x, y);
}

int32_t SpriteLabelFace::TopOffset() const { return font_->TopOffset(); }

void SpriteLabelFace::DrawPlain(std::string_view text, ArgbColor colour, float x, float y) const {
    font_->DrawText(text, colour, x, y);
}

void SpriteLabelFace::DrawShadowed(std::string_view text, ArgbColor colour, ArgbColor darkShadow, ArgbColor lightShadow,
                                   int32_t distance, float x, float y) const {
    font_->DrawTextWithAutoShadow(text, colour, darkShadow, lightShadow, distance, x, y);
}

void SpriteLabelFace::DrawRotatedWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast,
                                              ArgbColor lightContrast, int32_t outlineSize, float x, float y,
                                              float angle) const {
    // This override keeps sprite fonts from reaching the throwing base method.
    font_->DrawRotatedTextWithAutoOutline(text, colour, darkContrast, lightContrast, outlineSize, x, y, angle);
}

} // namespace Veltor::Common
