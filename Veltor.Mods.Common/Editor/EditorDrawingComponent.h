#pragma once

// An editor drawing object that is a component of the world's own entity
// and takes part in the world renderer's passes: once per drawn frame its
// Update, in the world pass its Render and among the overlays its
// RenderOverlay. Without this the editor's placed entities and its current
// tool would neither draw nor follow the pointer in the running program.
//
// The derived class names RenderSource, OverlayProvider and
// RenderTickingComponent among the interfaces of its type description.
// The passes hand in the world renderer that draws the world; another
// view (none draws the editor world) is drawn nothing for.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Mods.Common/Editor/EditorDrawing.h"

namespace Veltor::Common {

class EditorDrawingComponent : public EditorDrawing,
                               public RenderSource,
                               public OverlayProvider,
                               public RenderTickingComponent {
public:
    void RenderTick(WorldDrawView& view, SimEntity& entity) override;
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;
};

} // namespace Veltor::Common
