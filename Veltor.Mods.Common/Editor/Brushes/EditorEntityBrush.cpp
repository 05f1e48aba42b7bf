/*
 * Carries a preview entity of one type under the pointer and places copies of it on left clicks.
 * The constructor assembles the starting values and the preview; TickRender then moves the preview
 * when the cell or free slot under the pointer changes, and the render methods draw it.
 * HandleMouse checks the preview's footprint and adds an edit built from its definition, so what
 * is placed is what the preview holds at that moment. cell_ and slot_ remember what the preview
 * was last given.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorEntityBrush.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Editor/Actions/AddEntityAction.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"
#include "Veltor.Mods.Common/Match/OwnerRestrictionConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

#include <string>
#include <utility>

namespace Veltor::Common {

EditorEntityBrush::EditorEntityBrush(EditorWorldViewControl& view, const EntityDescriptor& type, PlayerReference owner,
                                     WorldRenderer& renderer)
    : type_(&type), world_(&renderer.World()),
      registry_(&RequireWorldEntityPart<MapEntityRegistry>(renderer, "The editor's entity brush")),
      history_(&RequireWorldEntityPart<EditHistory>(renderer, "The editor's entity brush")), view_(&view) {
    // Types that occupy no space skip both the centre offset and the cell slots.
    if (type.HasConfig<SpaceOccupancyInfo>()) {
        if (const FootprintComponentConfig* footprint = type.GetConfigOrDefault<FootprintComponentConfig>())
            centreOffset_ = FootprintCentreOffset(*footprint, *world_);
        usesCellSlots_ = MapEntityRegistry::UsesCellSlots(type);
    }
    std::string ownerName = owner.Name.value_or("");
    // A restricted type may replace the requested owner name; the faction and the preview still
    // take theirs from owner.
    if (const OwnerRestrictionConfig* restriction = type.GetConfigOrDefault<OwnerRestrictionConfig>())
        ownerName = std::string(restriction->AllowedOwnerFor(ownerName));

    EntityInitValues definition(type.Name());
    definition.Add(std::make_shared<OwnerInit>(ownerName));
    definition.Add(std::make_shared<FactionInit>(owner.Faction.value_or("")));
    // Uses centreOffset_, so it must come after the footprint is read.
    cell_ = CellUnderPointer(renderer);
    definition.Add(std::make_shared<LocationInit>(cell_));
    if (usesCellSlots_) {
        const CellSlot slot = registry_->FreeSlotInCell(cell_);
        // With no free slot the definition carries none until TickRender finds one.
        if (slot != MapEntityRegistry::NoSlot) {
            definition.Add(std::make_shared<SlotInit>(slot));
            slot_ = slot;
        }
    }
    // Kinds that move have a facing; they start with the editor's default.
    if (type.HasConfig<MoverConfig>())
        definition.Add(std::make_shared<FacingInit>(TurnAngle(registry_->Config().LengthSetting.Length)));
    // owner is moved last, after its name and faction have been read.
    preview_ = std::make_shared<EditorPlacedEntity>(renderer, std::string(), std::move(definition), std::move(owner));
}

EditorEntityBrush::~EditorEntityBrush() = default;

PackedCell EditorEntityBrush::CellUnderPointer(WorldRenderer& renderer) const {
    const Viewport& viewport = renderer.Viewport();
    const Int2Pair pointer = viewport.ScreenToWorldScaled(WidgetRoot::Instance().LastMousePosition());
    // Shifting by the footprint's centre keeps the entity centred on the pointer instead of
    // hanging from its location cell: a pointer at (100, 80) and a centre of (24, 12) look up (76,
    // 68).
    const Int2Pair centre = renderer.ScreenPixelVector(centreOffset_);
    return viewport.ViewToWorld(viewport.WorldToScreenScaled({pointer.X - centre.X, pointer.Y - centre.Y}));
}

void EditorEntityBrush::TickRender(WorldRenderer& renderer) {
    const PackedCell cell = CellUnderPointer(renderer);
    const CellSlot slot = usesCellSlots_ ? registry_->FreeSlotInCell(cell) : MapEntityRegistry::NoSlot;
    // The slot is compared as well, because it can be taken or freed while the pointer rests in
    // the same cell.
    if (cell == cell_ && slot == slot_) return;
    cell_ = cell;
    preview_->ReplaceValue(std::make_shared<LocationInit>(cell));
    if (usesCellSlots_) {
        slot_ = slot;
        // A slot chosen for the previous cell must not linger, so it is removed when the new cell
        // has none free.
        if (slot != MapEntityRegistry::NoSlot)
            preview_->ReplaceValue(std::make_shared<SlotInit>(slot));
        else
            preview_->RemoveValue<SlotInit>();
    }
    preview_->Refresh();
}

SharedRenderables EditorEntityBrush::Render(SimEntity&, WorldRenderer&) {
    return std::make_shared<const RenderableList>(preview_->Render());
}

SharedRenderables EditorEntityBrush::RenderOverlay(SimEntity&, WorldRenderer&) {
    return std::make_shared<const RenderableList>(preview_->Decorations());
}

bool EditorEntityBrush::IsCellInMap(PackedCell cell) const {
    const GridMap* map = world_->Map();
    // Without a map no cell counts as inside.
    return map != nullptr && map->Tiles().Contains(cell);
}

bool EditorEntityBrush::HandleMouse(const PointerInput& input) {
    if (input.Buttons == PointerButtons::Right) {
        // The tool is dropped on release; the press before it is reported as unhandled.
        if (input.Kind != PointerEventKind::Up) return false;
        view_->SetCurrentTool(nullptr);
        return true;
    }
    if (input.Buttons != PointerButtons::Left) return false;
    // Other left-button events are consumed without placing anything.
    if (input.Kind != PointerEventKind::Down) return true;
    // A press that comes before a frame has drawn the preview where the
    // pointer went places the entity where it is pressed, all the same.
    TickRender(preview_->Renderer());
    // One footprint cell outside the tile layer blocks the placement, yet the click still counts
    // as handled.
    for (const PackedCell cell : registry_->FootprintCells(*preview_))
        if (!IsCellInMap(cell)) return true;
    // The action gets a copy of the definition, since the preview goes on following the pointer
    // for the next click.
    history_->Add(std::make_shared<AddEntityAction>(*registry_, preview_->CopyDefinition()));
    return true;
}

} // namespace Veltor::Common
