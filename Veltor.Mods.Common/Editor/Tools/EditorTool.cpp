/*
 * Maps the pointer's last recorded screen position to a cell through the renderer's viewport, so
 * it needs no pointer event at hand.
 */
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetRoot.h"

namespace Veltor::Common {

PackedCell EditorTool::CellUnderLastPointer(const WorldRenderer& renderer) {
    return renderer.Viewport().ViewToWorld(WidgetRoot::Instance().LastMousePosition());
}

} // namespace Veltor::Common
