#pragma once

// One part of the picture the map editor shows for a placed entity: it is
// ticked with the editor, gives its renderables drawn at a world position,
// and the screen rectangles they cover there.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <vector>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class PlacedPreviewItem {
public:
    virtual ~PlacedPreviewItem() = default;
    virtual void Tick() {}
    virtual RenderableList Render(WorldRenderer& renderer, Int3Position position) const = 0;
    virtual std::vector<IntRect> ScreenBounds(WorldRenderer& renderer, Int3Position position) const = 0;

protected:
    PlacedPreviewItem() = default;
    PlacedPreviewItem(const PlacedPreviewItem&) = default;
    PlacedPreviewItem& operator=(const PlacedPreviewItem&) = default;
};

} // namespace Veltor::Common
