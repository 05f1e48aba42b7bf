#pragma once

// The layout of SpriteVertex (48 bytes): position, four texture coordinates,
// the packed attribute word and the tint with alpha. One shader name serves
// both stages.

#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

namespace Veltor {

class SpriteShaderBindings final : public ShaderBindings {
public:
    static constexpr std::string_view ShaderName = "sprite";
    static constexpr std::string_view AttributesAttribute = "aVertexAttributes";
    static constexpr std::string_view TintAttribute = "aVertexTint";

    SpriteShaderBindings();
    const std::vector<VertexAttribute>& AttributeArray() const override { return attributes_; }

private:
    std::vector<VertexAttribute> attributes_;
};

} // namespace Veltor
