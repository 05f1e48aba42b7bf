/*
 * Describes a 16-byte vertex, with texture coordinates after the 8 bytes of position, and loads
 * the sources for the named pass.
 */
#include "Veltor.Game/Graphics/Shaders/Textured2DShaderBindings.h"

namespace Veltor {

Textured2DShaderBindings::Textured2DShaderBindings(std::string_view name)
    : attributes_{{std::string(PositionAttribute), GlFloat, 2, 0}, {std::string(TexCoordAttribute), GlFloat, 2, 8}} {
    Load(std::string(VertexShader), std::string(FragmentPrefix) + std::string(name));
}

} // namespace Veltor
