#pragma once

// A marker drawn next to an entity through the entity's decoration host
// (see DecorationHost): the host asks every one of them for renderables in
// each frame it draws the entity, or only those that do not require the
// entity to be selected while it is not.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class DecorationHost;

class EntityDecoration {
public:
    virtual ~EntityDecoration() = default;

    virtual bool RequiresSelection() const = 0;
    // The sequence reads the entity and the host as it is stepped; both
    // must outlive it.
    virtual Generator<RenderablePtr> Render(const SimEntity& entity, WorldRenderer& renderer,
                                            const DecorationHost& host) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityDecoration>("EntityDecoration");
        return info;
    }
};

} // namespace Veltor::Common
