/*
 * Describes a vertex of two floats, then loads the shared vertex source and the fragment source
 * picked by name.
 */
#include "Veltor.Game/Graphics/Shaders/ScreenPassShaderBindings.h"

namespace Veltor {

ScreenPassShaderBindings::ScreenPassShaderBindings(std::string_view name)
    : attributes_{{std::string(PositionAttribute), GlFloat, 2, 0}} {
    Load(std::string(VertexShader), std::string(FragmentPrefix) + std::string(name));
}

} // namespace Veltor
