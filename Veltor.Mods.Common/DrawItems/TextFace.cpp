/*
 * Passes measuring and drawing on to the sprite font, which the face holds by plain pointer and so
 * must not outlive; both contrast colours go along unchanged.
 */
#include "Veltor.Mods.Common/DrawItems/TextFace.h"

#include "Veltor.Game/Graphics/Interface/SpriteFont.h"

namespace Veltor::Common {

Int2Pair SpriteTextFace::Measure(std::string_view text) const { return font_->Measure(text); }

void SpriteTextFace::DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor darkContrast,
                                          ArgbColor lightContrast, int32_t outlineSize, float x, float y) const {
    font_->DrawTextWithAutoOutline(text, colour, darkContrast, lightContrast, outlineSize, x, y);
}

} // namespace Veltor::Common
