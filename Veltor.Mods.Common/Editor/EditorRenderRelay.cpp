/*
 * Forwards the update and both drawing passes to an inner object, after one shared check of the
 * renderer's world and of the object's presence. Both passes turn a null list into the shared
 * empty one, so their callers get a list in every case.
 */
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

namespace {

SharedRenderables OrEmpty(SharedRenderables list) {
    return list != nullptr ? std::move(list) : EditorRenderRelay::EmptyRenderables();
}

} // namespace

const SharedRenderables& EditorRenderRelay::EmptyRenderables() {
    // Built once on first use; later calls share it instead of allocating a list per frame.
    static const SharedRenderables empty = std::make_shared<const RenderableList>();
    return empty;
}

// Asked anew on every call, so a changed inner object takes effect at the next pass. Null covers
// both a foreign world and no inner object.
EditorDrawing* EditorRenderRelay::Target(const WorldRenderer& renderer) const {
    if (renderer.World().Kind() != WorldKind::MapEditing) return nullptr;
    return inner_.get();
}

void EditorRenderRelay::Update(WorldRenderer& renderer, SimEntity& entity) {
    if (EditorDrawing* inner = Target(renderer)) inner->Update(renderer, entity);
}

SharedRenderables EditorRenderRelay::Render(SimEntity& entity, WorldRenderer& renderer) {
    EditorDrawing* inner = Target(renderer);
    return inner != nullptr ? OrEmpty(inner->Render(entity, renderer)) : EmptyRenderables();
}

SharedRenderables EditorRenderRelay::RenderOverlay(SimEntity& entity, WorldRenderer& renderer) {
    EditorDrawing* inner = Target(renderer);
    return inner != nullptr ? OrEmpty(inner->RenderOverlay(entity, renderer)) : EmptyRenderables();
}

const TypeInfo& EditorRenderRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EditorRenderRelay>("EditorRenderRelay")
                                      .Interface<RenderSource>()
                                      .Interface<OverlayProvider>()
                                      .Interface<RenderTickingComponent>();
    return info;
}

} // namespace Veltor::Common
