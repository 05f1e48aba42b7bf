#pragma once

// The layout of SpriteVertex (48 bytes): position, four texture coordinates,
// the packed attribute word and the tint with alpha. One shader name serves
// both stages.
//
// The one-sheet form is the same program for draws whose quads all use slot
// 0: it names no texture but Texture0. A software renderer reads every
// texture a shader names for every pixel, whichever branch a pixel takes,
// so the eight-slot program pays eight reads (sixteen with the secondary
// image) where one would do; the terrain and the buffers' stretches are
// such draws, and the pixels both forms give are the same.

#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

namespace Veltor {

class SpriteShaderBindings final : public ShaderBindings {
public:
    static constexpr std::string_view ShaderName = "sprite";
    static constexpr std::string_view AttributesAttribute = "aVertexAttributes";
    static constexpr std::string_view TintAttribute = "aVertexTint";

    static constexpr std::string_view OneSheetDefine = "#define ONE_SHEET 1";
    static constexpr std::string_view OneSheetFragmentName = "sprite-one-sheet";

    // The stretch program: the sprite program's vertex stage with the
    // buffer stretches' fragment stage (stretch.frag).
    static constexpr std::string_view StretchFragmentName = "stretch";

    explicit SpriteShaderBindings(bool oneSheet = false);
    static SpriteShaderBindings Stretch();
    const std::vector<VertexAttribute>& AttributeArray() const override { return attributes_; }

private:
    SpriteShaderBindings(std::string_view fragmentName, bool oneSheet);

    std::vector<VertexAttribute> attributes_;
};

} // namespace Veltor
