#pragma once

// Passes the drawing calls on to an editor-only drawing object, but only
// while the world being drawn is the map editor's: in every other world,
// and before an inner object is set, it draws nothing and answers the
// shared empty list. A component of the editor world's own entity (see
// EditorRenderRelayConfig): the editor's world view hands it the current
// tool, so that the tool draws with the world.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/EditorDrawingComponent.h"

#include <memory>

namespace Veltor::Common {

class EditorRenderRelay final : public Object, public EditorDrawingComponent {
public:
    // The one empty list handed out whenever nothing is drawn.
    static const SharedRenderables& EmptyRenderables();

    void SetInner(std::shared_ptr<EditorDrawing> inner) { inner_ = std::move(inner); }
    const std::shared_ptr<EditorDrawing>& Inner() const noexcept { return inner_; }

    void Update(WorldRenderer& renderer, SimEntity& entity) override;
    SharedRenderables Render(SimEntity& entity, WorldRenderer& renderer) override;
    SharedRenderables RenderOverlay(SimEntity& entity, WorldRenderer& renderer) override;
    bool Partitioned() const override { return false; }
    bool ScreenSpace() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The inner object when the renderer shows the editor world, else null.
    EditorDrawing* Target(const WorldRenderer& renderer) const;

    std::shared_ptr<EditorDrawing> inner_;
};

} // namespace Veltor::Common
