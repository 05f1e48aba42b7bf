#pragma once

#include <cstdint>
#include <string>

namespace Veltor {

// One input of a vertex shader and where it sits in the vertex. Float
// components are read as floats; unsigned-int components reach the shader
// as integers (an `in uint` input), never converted to float.
struct VertexAttributeSpec {
    static constexpr uint32_t FloatComponents = 0x1406;       // GL_FLOAT
    static constexpr uint32_t UnsignedIntComponents = 0x1405; // GL_UNSIGNED_INT

    std::string Name;
    uint32_t ComponentType = FloatComponents; // a GL type enum
    int32_t ComponentCount = 0;
    int32_t Offset = 0; // in bytes from the start of the vertex
};

} // namespace Veltor
