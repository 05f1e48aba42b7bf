/*
 * Describes the layout of a model vertex to the shader and loads the shader.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelShaderBindings.h"

namespace Veltor::Tesk {

// The byte offsets below rely on unpadded floats: 3 * 4 = 12, 12 + 4 * 4 = 28, and 28 + 2 * 4 = 36
// in all.
static_assert(sizeof(ModelShaderBindings::Vertex) == 9 * sizeof(float));

ModelShaderBindings::ModelShaderBindings()
    : attributes_{{std::string(PositionAttribute), GlFloat, 3, 0},
                  {std::string(TexCoordAttribute), GlFloat, 4, 12},
                  {std::string(ChannelsAttribute), GlFloat, 2, 28}} {
    Load(std::string(ShaderName), std::string(ShaderName));
}

} // namespace Veltor::Tesk
