/*
 * Turns left-button events into one shared stroke of overlay changes and hands it to the edit
 * history on release. Each event before the release paints the cell under the pointer straight
 * into stroke_. The release files the stroke if it changed something, and in either case puts an
 * empty one in its place.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorOverlayBrush.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Actions/OverlayPaintAction.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Members are initialised in the header's order: layer_ comes before stroke_, which uses it, but
// value_ comes after, so the stroke is built from the parameter.
EditorOverlayBrush::EditorOverlayBrush(EditorWorldViewControl& view, std::optional<int32_t> value,
                                       WorldRenderer& renderer)
    : renderer_(&renderer), history_(&RequireWorldEntityPart<EditHistory>(renderer, "The editor's overlay brush")),
      layer_(&RequireWorldEntityPart<CellOverlayLayer>(renderer, "The editor's overlay brush")), view_(&view),
      stroke_(std::make_shared<OverlayPaintAction>(*layer_, value)), value_(value) {}

EditorOverlayBrush::~EditorOverlayBrush() = default;

bool EditorOverlayBrush::HandleMouse(const PointerInput& input) {
    if (input.Buttons == PointerButtons::Right) {
        if (input.Kind != PointerEventKind::Up) return false;
        view_->SetCurrentTool(nullptr);
        return true;
    }
    if (input.Buttons != PointerButtons::Left) return false;
    if (input.Kind != PointerEventKind::Up) {
        stroke_->Paint(renderer_->Viewport().ViewToWorld(input.Position));
        painting_ = true;
        return true;
    }
    // Dragging over cells that already hold the value sets painting_ yet leaves no changes, so
    // both are tested.
    if (painting_ && stroke_->HasChanges()) history_->Add(stroke_);
    stroke_ = std::make_shared<OverlayPaintAction>(*layer_, value_);
    painting_ = false;
    return true;
}

} // namespace Veltor::Common
