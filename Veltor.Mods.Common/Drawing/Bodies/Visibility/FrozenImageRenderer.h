#pragma once

// Draws, among the world entity's renderables, the frozen images of the
// world's viewing participant: what it remembers of the entities it cannot
// see now, where it last saw them. An image is drawn while it is shown (no
// cell of it in sight), holds a capture and its entity is withheld from the
// viewer, so that nothing is drawn twice; an image whose entity is gone is
// drawn until the viewer sees the place again. Nothing without a viewer
// (a spectator sees the entities themselves).

#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {
class FrozenImage;
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Common {

class FrozenImageRenderer final : public Object, public RenderSource {
public:
    RenderableList Renderables(const SimEntity& worldEntity, const WorldDrawView& view) const override;

    // Whether the image stands in for its entity before the viewer.
    static bool DrawnFor(const FrozenImage& image, const ParticipantObject& viewer);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
