/*
 * Offers a collector's duplication when there is room for it, and makes the copies in a task at
 * the end of the frame. ShareFor asks CanDuplicate, which stops at the first cell that can be
 * entered; Activate's task searches again through CellsFor, which also tests reachability. The
 * cells may have changed in between as well, so an effect that was drawn can still end with no
 * copy.
 */
#include "Veltor.Mods.Common/Pickups/DuplicateCollectorEffect.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Pickups/PickupUnitPlacement.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

namespace {

// The kind of position component decides; an entity with another kind, or with none, counts as
// immobile.
bool IsMobile(const SimEntity& entity) { return dynamic_cast<const EntityMover*>(entity.Position()) != nullptr; }

// Gives an empty list when there is no map or the collector cannot move, which leads to zero
// copies.
std::vector<PackedCell> CellsFor(const DuplicateCollectorEffectConfig& config, const SimEntity& collector) {
    std::vector<PackedCell> cells;
    const SimulationWorld& world = collector.World();
    const GridMap* map = world.Map();
    if (map == nullptr || !IsMobile(collector)) return cells;
    const MoverConfig* mover = PickupUnitPlacement::MoverOf(world, collector.DescriptorName());
    // Null when the type has no mover config or the world offers no rules; the reachability test
    // is then skipped and entry alone decides.
    const TerrainMovementRules* rules =
        mover != nullptr ? PickupUnitPlacement::ReachabilityRules(world, *mover) : nullptr;
    const PackedCell from = collector.Location();
    for (PackedCell cell : map->CellsInAnnulus(from, 0, config.SearchRadius, false)) {
        if (!PositionerCanEnter(collector, cell, nullptr, 3)) continue;
        // Rules are non-null only if mover is, so mover can be dereferenced here.
        if (rules != nullptr && !PickupUnitPlacement::Usable(world, *mover, rules, from, cell)) continue;
        cells.push_back(cell);
    }
    return cells;
}

} // namespace

// The effect, and later its frame-end task, refer to this config by address, so it has to outlive
// both.
std::unique_ptr<Object> DuplicateCollectorEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DuplicateCollectorEffect>(context, *this);
}

const TypeInfo& DuplicateCollectorEffectConfig::StaticType() {
    using C = DuplicateCollectorEffectConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DuplicateCollectorEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("ValidCollectorTypes", &C::ValidCollectorTypes)
                                      .Field("AllowedFactions", &C::AllowedFactions)
                                      .Field("Owner", &C::Owner)
                                      .Field("MaxDuplicates", &C::MaxDuplicates)
                                      .Field("MaxDuplicateValue", &C::MaxDuplicateValue)
                                      .Field("SearchRadius", &C::SearchRadius)
                                      .Creatable();
    return info;
}

// The cheap tests on owner, faction and type come before the search of the surrounding cells.
bool DuplicateCollectorEffect::CanDuplicate(const SimEntity& collector) const {
    const ParticipantObject* owner = collector.Owner();
    if (owner != nullptr && owner->IsNonCombatant()) return false;
    // An empty faction list admits any collector, even one without an owner; once factions are
    // listed, an ownerless collector is refused.
    if (!config_->AllowedFactions.empty() &&
        (owner == nullptr || !config_->AllowedFactions.contains(owner->FactionName())))
        return false;
    if (!collector.AllTargetTypes().Overlaps(config_->ValidCollectorTypes)) return false;
    if (!IsMobile(collector)) return false;
    const GridMap* map = collector.World().Map();
    if (map == nullptr) return false;
    for (PackedCell cell : map->CellsInAnnulus(collector.Location(), 0, config_->SearchRadius, false))
        if (PositionerCanEnter(collector, cell, nullptr, 3)) return true;
    return false;
}

// With 6 candidates, 2 duplicates allowed, a value limit of 1000 and a type value of 600, the
// count is 1, as 1000 / 600 rounds down. A type value of 1200 gives 0, and a limit of -1 leaves
// the 2.
int32_t DuplicateCollectorEffect::DuplicateCount(int32_t candidates, int32_t maxDuplicates, int32_t maxValue,
                                                 int32_t typeValue) {
    int32_t count = std::min(candidates, maxDuplicates);
    // The test of typeValue also keeps a worthless type from causing a division by zero.
    if (maxValue >= 1 && typeValue > 0) count = std::min(count, maxValue / typeValue);
    // A negative MaxDuplicates ends up as 0 copies.
    return std::max(count, 0);
}

std::vector<PackedCell> DuplicateCollectorEffect::CandidateCells(const SimEntity& collector) const {
    return CellsFor(*config_, collector);
}

// A share of 0 keeps the effect out of the draw.
int32_t DuplicateCollectorEffect::ShareFor(SimEntity& collector) {
    return CanDuplicate(collector) ? PickupEffect::ShareFor(collector) : 0;
}

// The task holds a shared pointer to the collector, so the object stays alive until the copies are
// made, even if it leaves the world first.
void DuplicateCollectorEffect::Activate(SimEntity& collector) {
    // The box is gone by the end of the frame: the task holds the rules only.
    collector.World().AddFrameEndTask(
        [&config = *config_, collector = collector.shared_from_this()](SimulationWorld& w) {
            std::vector<PackedCell> shuffled;
            // Shuffled with the world's shared generator so that participants agree on the cells.
            for (PackedCell cell : ShuffleSequence(CellsFor(config, *collector), w.SharedRandom()))
                shuffled.push_back(cell);
            // Passing the number of cells as the candidates keeps the count within the list, which
            // the indexing in the loop below relies on.
            const int32_t count = DuplicateCount(static_cast<int32_t>(shuffled.size()), config.MaxDuplicates,
                                                 config.MaxDuplicateValue, DescriptorValue(*collector));
            // Resolved when the task runs: without a configured name, the copies go to whoever
            // owns the collector at that moment.
            ParticipantObject* owner = config.Owner ? OwnerInit(*config.Owner).ResolveOwner(w) : collector->Owner();
            const std::string type = collector->DescriptorName();
            for (int32_t i = 0; i < count; ++i)
                PickupUnitPlacement::Create(w, type, shuffled[static_cast<std::size_t>(i)], owner);
        });
    // Runs at once, and so before the task that makes the copies.
    PickupEffect::Activate(collector);
}

const TypeInfo& DuplicateCollectorEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DuplicateCollectorEffect>("DuplicateCollectorEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
