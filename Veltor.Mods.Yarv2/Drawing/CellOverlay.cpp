/*
 * Shows a looping overlay once a production has named a cell, and hides it when no other entity
 * stands there. ShowAtCell sets the flag and the cell, Tick re-examines the cell and may clear the
 * flag, and the base overlay reads the flag through the predicate given to its constructor. Damage
 * changes go straight to the base overlay's damage state.
 */
#include "Veltor.Mods.Yarv2/Drawing/CellOverlay.h"

#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <algorithm>

namespace Veltor::Yarv2 {

std::unique_ptr<Object> CellOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CellOverlay>(context, *this);
}

const TypeInfo& CellOverlayConfig::StaticType() {
    using C = CellOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CellOverlayConfig")
                                      .Base<Common::SequenceOverlayConfig>()
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Creatable();
    return info;
}

void CellOverlayConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    SequenceOverlayConfig::RuleSetLoaded(rules, owner);
    // This only ever switches the base setting on, so a false value here leaves a base switch that
    // is already set as it was.
    if (IsPlayerPalette) PaletteIsPlayerPalette = true;
}

CellOverlay::CellOverlay(EntityInitContext& init, const CellOverlayConfig& config)
    : SequenceOverlay(init, config, "cell overlay", [this] { return shown_; }) {
    PlayRepeating(config.Sequence);
}

void CellOverlay::ShowAtCell(SimEntity&, SimEntity&, PackedCell cell) {
    // The cell is not examined here; the overlay shows at once and the next active tick decides
    // whether it stays.
    shown_ = true;
    cell_ = cell;
}

void CellOverlay::Tick(SimEntity& entity) {
    if (IsDisabled() || IsPaused() || !shown_) return;
    const CellIndexService* index = entity.World().CellIndex();
    // Without an index the occupants cannot be known, so the overlay is hidden rather than left on
    // for good.
    if (index == nullptr) {
        shown_ = false;
        return;
    }
    const std::vector<SimEntity*> standing = index->EntitiesAt(cell_);
    // The entity itself is left out, or one whose own footprint includes the cell would hold the
    // overlay on. Once this yields false, later ticks return early and only a new ShowAtCell
    // brings it back.
    shown_ = std::any_of(standing.begin(), standing.end(), [&entity](const SimEntity* e) { return e != &entity; });
}

void CellOverlay::OnDamageStateChanged(SimEntity&, const Common::DamageEvent& event) {
    // A change that arrives while disabled or paused is dropped, not kept for later.
    if (IsDisabled() || IsPaused()) return;
    ShowDamageState(static_cast<int32_t>(event.NewState));
}

const TypeInfo& CellOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellOverlay>("CellOverlay")
                                      .Base<Common::SequenceOverlay>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::OwnProductionListener>()
                                      .Interface<Common::DamageStateListener>();
    return info;
}

} // namespace Veltor::Yarv2
