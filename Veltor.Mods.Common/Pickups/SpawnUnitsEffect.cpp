/*
 * Settles the type names at load, weighs the pickup by whether its units could be placed, and
 * places them at the end of the frame. CandidateCells serves both stages: CanPlaceAll asks it for
 * each type, and the task queued by Activate asks again, because the cells may have changed in
 * between. A type that has no cell left by then is passed over and the rest are still tried.
 */
#include "Veltor.Mods.Common/Pickups/SpawnUnitsEffect.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Pickups/PickupUnitPlacement.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

void SpawnUnitsEffectConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    PickupEffectConfig::RuleSetLoaded(rules, owner);
    // An empty list would pass both the loop below and the one in CanPlaceAll, giving a pickup
    // that spawns nothing.
    if (UnitTypes.empty())
        throw ContentError(fmt::format("The unit-spawning pickup effect of '{}' lists no UnitTypes.", owner.Name));
    for (std::string& type : UnitTypes) {
        // The lower-cased name is written back into the list for the later descriptor lookups.
        // AllowedFactions is left as written, so faction names must match exactly.
        type = AsciiLowerCase(type);
        if (!rules.Descriptors().ContainsKey(type))
            throw ContentError(fmt::format("The pickup effect's UnitTypes entry '{}' names no entity type.", type));
    }
}

std::unique_ptr<Object> SpawnUnitsEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SpawnUnitsEffect>(context, *this);
}

const TypeInfo& SpawnUnitsEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnUnitsEffectConfig>("SpawnUnitsEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("UnitTypes", &SpawnUnitsEffectConfig::UnitTypes)
                                      .Field("AllowedFactions", &SpawnUnitsEffectConfig::AllowedFactions)
                                      .Field("Owner", &SpawnUnitsEffectConfig::Owner)
                                      .Creatable();
    return info;
}

std::vector<PackedCell> SpawnUnitsEffect::CandidateCells(const SimulationWorld& world, PackedCell centre,
                                                         const std::string& type) {
    std::vector<PackedCell> cells;
    const MoverConfig* mover = PickupUnitPlacement::MoverOf(world, type);
    // A type without a mover has no candidate cells, so one such entry makes CanPlaceAll fail.
    if (mover == nullptr) return cells;
    const TerrainMovementRules* rules = PickupUnitPlacement::ReachabilityRules(world, *mover);
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            // For a centre of (5, 7) the cells run (4, 6), (4, 7), (4, 8), (5, 6) and so on to (6,
            // 8), the centre included. The random pick in Activate chooses from this list.
            const PackedCell cell(centre.X() + dx, centre.Y() + dy, centre.Layer());
            if (PickupUnitPlacement::Usable(world, *mover, rules, centre, cell)) cells.push_back(cell);
        }
    return cells;
}

bool SpawnUnitsEffect::CanPlaceAll(const SimEntity& collector) const {
    const ParticipantObject* owner = collector.Owner();
    if (owner != nullptr && owner->IsNonCombatant()) return false;
    // With factions listed, a collector without an owner is turned down; without a list it may
    // pass.
    if (!config_->AllowedFactions.empty() &&
        (owner == nullptr || !config_->AllowedFactions.contains(owner->FactionName())))
        return false;
    // Each type is tested alone against the present world, so two types may both count on the same
    // single cell.
    for (const std::string& type : config_->UnitTypes)
        if (CandidateCells(collector.World(), collector.Location(), type).empty()) return false;
    return true;
}

int32_t SpawnUnitsEffect::ShareFor(SimEntity& collector) {
    return CanPlaceAll(collector) ? PickupEffect::ShareFor(collector) : 0;
}

void SpawnUnitsEffect::Activate(SimEntity& collector) {
    // The box is gone by the end of the frame: the task holds the rules only.
    collector.World().AddFrameEndTask(
        [&config = *config_, collector = collector.shared_from_this()](SimulationWorld& w) {
            ParticipantObject* owner = config.Owner ? OwnerInit(*config.Owner).ResolveOwner(w) : collector->Owner();
            const PackedCell centre = collector->Location();
            for (const std::string& type : config.UnitTypes) {
                // Units made before take their cells from the later ones.
                const std::optional<PackedCell> cell =
                    RandomElementOrDefault(CandidateCells(w, centre, type), w.SharedRandom());
                if (cell) PickupUnitPlacement::Create(w, type, *cell, owner);
            }
        });
    PickupEffect::Activate(collector);
}

const TypeInfo& SpawnUnitsEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnUnitsEffect>("SpawnUnitsEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
