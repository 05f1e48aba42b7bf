#pragma once

#include "Veltor.Game/Platform/VertexAttributeSpec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

// What GraphicsApi::CreateShader compiles: the two stages' GLSL ES sources
// (read from content files), their names for error messages, and the
// layout of the vertices the shader reads.
class ShaderSourceSet {
public:
    virtual ~ShaderSourceSet() = default;
    virtual std::string VertexShaderSource() const = 0;
    virtual std::string VertexShaderName() const = 0;
    virtual std::string FragmentShaderSource() const = 0;
    virtual std::string FragmentShaderName() const = 0;
    virtual std::vector<VertexAttributeSpec> Attributes() const = 0;
    virtual int32_t VertexStride() const = 0; // bytes per vertex
};

} // namespace Veltor
