#pragma once

// A full-screen pass: two position floats per vertex (ScreenPassVertex).
// All passes share one vertex shader; the fragment shader is
// "screenpass-<name>".

#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

namespace Veltor {

class ScreenPassShaderBindings final : public ShaderBindings {
public:
    static constexpr std::string_view VertexShader = "screenpass";
    static constexpr std::string_view FragmentPrefix = "screenpass-";

    explicit ScreenPassShaderBindings(std::string_view name);
    const std::vector<VertexAttribute>& AttributeArray() const override { return attributes_; }

private:
    std::vector<VertexAttribute> attributes_;
};

} // namespace Veltor
