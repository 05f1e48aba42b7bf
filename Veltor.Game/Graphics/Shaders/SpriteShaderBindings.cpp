/*
 * Builds the three variants of the sprite program, which share one vertex stage and layout and
 * differ in their fragment stage.
 */
#include "Veltor.Game/Graphics/Shaders/SpriteShaderBindings.h"

namespace Veltor {

SpriteShaderBindings::SpriteShaderBindings(bool oneSheet) : SpriteShaderBindings(ShaderName, oneSheet) {}

SpriteShaderBindings SpriteShaderBindings::Stretch() { return SpriteShaderBindings(StretchFragmentName, false); }

// Each offset is the sum of the sizes before it: 3 floats end at 12, 4 more at 28, the attribute
// word at 32, the tint at 48.
SpriteShaderBindings::SpriteShaderBindings(std::string_view fragmentName, bool oneSheet)
    : attributes_{{std::string(PositionAttribute), GlFloat, 3, 0},
                  {std::string(TexCoordAttribute), GlFloat, 4, 12},
                  {std::string(AttributesAttribute), GlUnsignedInt, 1, 28},
                  {std::string(TintAttribute), GlFloat, 4, 32}} {
    Load(std::string(ShaderName), std::string(fragmentName));
    // Has to follow Load, which overwrites the fragment name and text.
    if (oneSheet) DefineInFragment(OneSheetFragmentName, OneSheetDefine);
}

} // namespace Veltor
