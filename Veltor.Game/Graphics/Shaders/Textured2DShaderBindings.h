#pragma once

// Two position floats and two texture coordinates (Textured2DVertex). All
// such shaders share one vertex shader; the fragment shader is
// "textured2d-<name>".

#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

namespace Veltor {

class Textured2DShaderBindings final : public ShaderBindings {
public:
    static constexpr std::string_view VertexShader = "textured2d";
    static constexpr std::string_view FragmentPrefix = "textured2d-";

    explicit Textured2DShaderBindings(std::string_view name);
    const std::vector<VertexAttribute>& AttributeArray() const override { return attributes_; }

private:
    std::vector<VertexAttribute> attributes_;
};

} // namespace Veltor
