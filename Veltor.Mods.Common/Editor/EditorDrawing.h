#pragma once

// A drawing object of an entity that takes part in the world's drawing
// passes: a per-frame update, the world pass and the overlay pass. A pass
// may answer no list (null) when it has nothing to draw.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"

#include <memory>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

using SharedRenderables = std::shared_ptr<const RenderableList>;

class EditorDrawing {
public:
    virtual ~EditorDrawing() = default;

    virtual void Update(WorldRenderer& renderer, SimEntity& entity) = 0;
    virtual SharedRenderables Render(SimEntity& entity, WorldRenderer& renderer) = 0;
    virtual SharedRenderables RenderOverlay(SimEntity& entity, WorldRenderer& renderer) = 0;
    // Whether the renderer may skip the object when its entity is out of
    // view, and whether it draws in screen space.
    virtual bool Partitioned() const = 0;
    virtual bool ScreenSpace() const = 0;
};

} // namespace Veltor::Common
