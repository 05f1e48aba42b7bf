#include "Veltor.Mods.Common/Editor/EditorDrawingComponent.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

namespace EditorDrawingComponentDetail {

RenderableList Copy(const SharedRenderables& list) { return list != nullptr ? *list : RenderableList(); }

} // namespace EditorDrawingComponentDetail

void EditorDrawingComponent::RenderTick(WorldDrawView& view, SimEntity& entity) {
    if (auto* renderer = dynamic_cast<WorldRenderer*>(&view)) Update(*renderer, entity);
}

RenderableList EditorDrawingComponent::Renderables(const SimEntity& entity, const WorldDrawView& view) const {
    // The world pass asks through a const view of the world entity and of
    // the renderer, neither of which is a const object: the drawing
    // objects' own passes take them as they are.
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&view);
    if (renderer == nullptr) return {};
    auto& self = const_cast<EditorDrawingComponent&>(*this);
    return EditorDrawingComponentDetail::Copy(
        self.Render(const_cast<SimEntity&>(entity), const_cast<WorldRenderer&>(*renderer)));
}

RenderableList EditorDrawingComponent::OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    return EditorDrawingComponentDetail::Copy(RenderOverlay(const_cast<SimEntity&>(entity), renderer));
}

} // namespace Veltor::Common
