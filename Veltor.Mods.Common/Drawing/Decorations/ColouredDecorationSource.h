#pragma once

// The decorations of an entity drawn in a colour the caller picks: how an
// aiming mode highlights the entities its ability would affect.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ColouredDecorationSource {
public:
    virtual ~ColouredDecorationSource() = default;
    virtual RenderableList ColouredDecorations(const SimEntity& entity, WorldRenderer& renderer, ArgbColor colour) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ColouredDecorationSource>("ColouredDecorationSource");
        return info;
    }
};

} // namespace Veltor::Common
