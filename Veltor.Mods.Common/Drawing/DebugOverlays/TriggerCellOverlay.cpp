/*
 * Marks the cells that cell triggers watch with a text label. World load registers the text
 * command, the command flips a flag, and each overlay pass walks the visible cells and makes an
 * item for those that are both explored and watched. The trigger cells are read from the world's
 * cell map on every pass and not kept in between, so there is no stored copy to keep up to date.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TriggerCellOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/RendererFont.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/OverlayCommand.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include <unordered_set>

namespace Veltor::Common {

std::unique_ptr<Object> TriggerCellOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TriggerCellOverlay>(*this, context.World());
}

const TypeInfo& TriggerCellOverlayConfig::StaticType() {
    using C = TriggerCellOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TriggerCellOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Font", &C::Font)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

TriggerCellOverlay::TriggerCellOverlay(const TriggerCellOverlayConfig& config, SimulationWorld& world,
                                       const TextFace* font)
    : world_(&world), font_(font), colour_(config.Colour) {
    // A font passed in wins; the configured name is then not looked up.
    if (font_ != nullptr) return;
    if (SpriteFont* found = FindRendererFont(config.Font)) {
        // The face belongs to ownFont_ and font_ only points at it, so neither may be reset
        // without the other. When no font is found both stay null.
        ownFont_ = std::make_unique<SpriteTextFace>(*found);
        font_ = ownFont_.get();
    }
}

// Defined here, not in the header, because ownFont_ needs the complete SpriteTextFace to delete it
// and the header only declares that class.
TriggerCellOverlay::~TriggerCellOverlay() = default;

void TriggerCellOverlay::WorldLoaded(SimulationWorld& world) {
    RegisterOverlayCommand(world, CommandName, HelpText, *this);
}

void TriggerCellOverlay::HandleCommand(std::string_view name, std::string_view) {
    if (name == CommandName) enabled_ = !enabled_;
}

Generator<RenderablePtr> TriggerCellOverlay::RenderAnnotations(MapCellView visible) const {
    if (!enabled_) co_return;
    const GridMap* map = world_->Map();
    SimEntity* worldEntity = world_->WorldEntity();
    const WorldCellMap* cellMap = worldEntity != nullptr ? worldEntity->GetOrDefault<WorldCellMap>() : nullptr;
    if (map == nullptr || cellMap == nullptr) co_return;
    // Keyed by the packed bits, so each visible cell costs one lookup, not a scan of the trigger
    // cells. A cell that several triggers watch collapses to one entry and gets one label.
    std::unordered_set<int32_t> triggered;
    for (PackedCell cell : cellMap->TriggerCells()) triggered.insert(cell.Bits());
    if (triggered.empty()) co_return;
    const int32_t gridType = map->GridTypeValue();
    for (MapCoord uv : visible.MapCoords()) {
        if (world_->NotExploredAtMapCoord(uv)) continue;
        // The view yields map coordinates while the triggers are stored as packed cells, so the
        // conversion, which depends on the grid type, must come before the lookup.
        const PackedCell cell = uv.ToCell(gridType);
        if (!triggered.contains(cell.Bits())) continue;
        co_yield std::make_shared<WorldTextItem>(font_, FixedTextColours::Default(), map->CellCentre(cell),
                                                 LabelDepthOffset, colour_, std::string(Label));
    }
}

RenderableList TriggerCellOverlay::OverlayRenderables(const SimEntity&, WorldRenderer& renderer) {
    RenderableList items;
    // Walks the sequence to its end before returning, so the list is complete and later trigger
    // changes do not alter it.
    for (const RenderablePtr& item : RenderAnnotations(renderer.Viewport().VisibleCells())) items.push_back(item);
    return items;
}

const TypeInfo& TriggerCellOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TriggerCellOverlay>("TriggerCellOverlay")
                                      .Interface<OverlayProvider>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
