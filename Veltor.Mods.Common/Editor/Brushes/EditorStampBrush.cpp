/*
 * Pastes a held clipboard content at the pressed cell and supplies the state its outline is drawn
 * from. A left press builds a paste from the current mask, the content and the map, and files it
 * in the history; the content stays in the brush for the next press. Apart from that, Tick keeps
 * the preview cell, which the outline reads through the state interface.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrush.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardPaste.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Editor/Actions/PasteAction.h"
#include "Veltor.Mods.Common/Editor/Brushes/PasteOutlineItems.h"

#include <utility>

namespace Veltor::Common {

namespace {

// Called while the constructor initialises its members, so a world without a map is refused before
// the brush exists. Map() and HandleMouse dereference the map without testing again.
EditorOutlineStyle StampBrushStyle(const EditorWorldViewControl& view, const WorldRenderer& renderer) {
    const GridMap* map = renderer.World().Map();
    if (map == nullptr) throw NullReferenceError("The editor's paste brush needs a world with a map.");
    return EditorOutlineStyle::ForView(view, map->GridTypeValue());
}

} // namespace

EditorStampBrush::EditorStampBrush(EditorWorldViewControl& view, WorldRenderer& renderer, ClipboardContent content,
                                   ResourceLayer* resources, MaskProvider maskProvider)
    : renderer_(&renderer), view_(&view),
      registry_(&RequireWorldEntityPart<MapEntityRegistry>(renderer, "The editor's paste brush")),
      history_(&RequireWorldEntityPart<EditHistory>(renderer, "The editor's paste brush")),
      content_(std::move(content)), region_(std::make_shared<const CellRegion>(content_.Region)), resources_(resources),
      maskProvider_(std::move(maskProvider)), style_(StampBrushStyle(view, renderer)) {
    // The parameter has been moved from, so the member is tested. An empty provider would
    // otherwise fail only at the first press.
    if (!maskProvider_) throw ArgumentNullError("maskProvider");
}

const GridMap& EditorStampBrush::Map() const { return *renderer_->World().Map(); }

bool EditorStampBrush::HandleMouse(const PointerInput& input) {
    if (input.Buttons == PointerButtons::Left && input.Kind == PointerEventKind::Down) {
        // Taken from the press itself, not from previewCell_, which is only as recent as the last
        // Tick.
        const PackedCell cell = renderer_->Viewport().ViewToWorld(input.Position);
        // The provider is asked on each press, so a mask changed between two presses applies to
        // the second.
        auto paste = std::make_shared<ClipboardPaste>(maskProvider_(), resources_, cell, *renderer_->World().Map(),
                                                      content_, *registry_, true);
        history_->Add(std::make_shared<PasteAction>(std::move(paste)));
        return true;
    }
    if (input.Buttons == PointerButtons::Right && input.Kind == PointerEventKind::Up) {
        view_->SetCurrentTool(nullptr);
        return true;
    }
    return false;
}

void EditorStampBrush::Tick() { previewCell_ = CellUnderLastPointer(*renderer_); }

std::shared_ptr<DrawItemProducer> EditorStampBrush::SecondItems() const {
    return std::make_shared<PasteOutlineItems>(*this);
}

} // namespace Veltor::Common
