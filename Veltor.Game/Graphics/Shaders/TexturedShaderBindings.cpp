/*
 * Describes a 36-byte vertex, 12 bytes of position, 16 of texture coordinates and 8 of parameters,
 * and loads both stages.
 */
#include "Veltor.Game/Graphics/Shaders/TexturedShaderBindings.h"

namespace Veltor {

TexturedShaderBindings::TexturedShaderBindings()
    : attributes_{{std::string(PositionAttribute), GlFloat, 3, 0},
                  {std::string(TexCoordAttribute), GlFloat, 4, 12},
                  {std::string(ParametersAttribute), GlFloat, 2, 28}} {
    Load(std::string(ShaderName), std::string(ShaderName));
}

} // namespace Veltor
