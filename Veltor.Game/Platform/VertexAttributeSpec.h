#pragma once

#include <cstdint>
#include <string>

namespace Veltor {

// One input of a vertex shader and where it sits in the vertex. The sprite
// vertex has three: 3 floats at byte 0, 4 at byte 12, 2 at byte 28 of 36.
struct VertexAttributeSpec {
    // GL_FLOAT, the only component type the engine uses.
    static constexpr uint32_t FloatComponents = 0x1406;

    std::string Name;
    uint32_t ComponentType = FloatComponents; // a GL type enum
    int32_t ComponentCount = 0;
    int32_t Offset = 0; // in bytes from the start of the vertex
};

} // namespace Veltor
