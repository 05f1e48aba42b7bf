#pragma once

// Position (3 floats), texture coordinates (4) and two parameters: the
// layout of TexturedVertex, one shader name for both stages.

#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

namespace Veltor {

class TexturedShaderBindings final : public ShaderBindings {
public:
    static constexpr std::string_view ShaderName = "textured";
    static constexpr std::string_view ParametersAttribute = "aVertexTexParams";

    TexturedShaderBindings();
    const std::vector<VertexAttribute>& AttributeArray() const override { return attributes_; }

private:
    std::vector<VertexAttribute> attributes_;
};

} // namespace Veltor
