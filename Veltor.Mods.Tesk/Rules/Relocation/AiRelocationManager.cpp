/*
 * Sends an AI participant's units by relocation each time its check interval runs out. Tick first
 * gives commands to single relocators, towards a near enemy or to a random cell, then looks for
 * one group to send with a beacon's ability. Both steps draw on the same index of relocators: as
 * units to move in the first, as possible group centres in the second. Nothing moves here; the
 * commands go to the bot controller's queue.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/AiRelocationManager.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/AiRelocationManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace Veltor::Tesk {

namespace {

// A unit that has no cooldown component counts as ready; one still cooling down gives null
// whatever its relocation components say. Otherwise the first enabled component is taken.
EntityCellTargetComponent* ReadyCellRelocation(SimEntity& unit) {
    if (const CooldownComponent* cooldown = unit.GetOrDefault<CooldownComponent>())
        if (!cooldown->IsReady()) return nullptr;
    for (EntityCellTargetComponent& component : unit.All<EntityCellTargetComponent>())
        if (!component.IsDisabled()) return &component;
    return nullptr;
}

// A group landing on the enemy would find its cells taken and scatter: it
// lands this many cells short, on the side it comes from.
constexpr int32_t LandingDistance = 4;
constexpr int32_t MaximumLandingDistance = 16;

// Steps from the target back towards the start, counting distance as the larger of the two axis
// differences. Target (10, 10), start (30, 20) and 4 cells give length 20 and the cell (14, 12);
// the division drops fractions towards zero.
PackedCell ShortOf(PackedCell target, PackedCell from, int32_t cells) {
    const int32_t dx = from.X() - target.X();
    const int32_t dy = from.Y() - target.Y();
    const int32_t length = std::max(std::abs(dx), std::abs(dy));
    // This also catches a length of 0, which would otherwise divide by zero below.
    if (length <= cells) return from;
    return PackedCell(target.X() + dx * cells / length, target.Y() + dy * cells / length, target.Layer());
}

bool Within(const SimEntity& a, const SimEntity& b, int32_t cells) {
    // In 64 bits because the square soon outgrows 32: 50 cells are 51200 units, squared
    // 2621440000.
    const int64_t reach = static_cast<int64_t>(cells) * 1024;
    return (a.CenterPosition() - b.CenterPosition()).LengthSquared() <= reach * reach;
}

} // namespace

AiRelocationManager::AiRelocationManager(SimEntity& entity, const AiRelocationManagerConfig& config)
    : AiModuleComponent(entity, config), config_(&config),
      relocators_(entity.World(), config.RelocatorTypes, Participant()),
      beacons_(entity.World(), config.BeaconTypes, Participant()) {}

int32_t AiRelocationManager::FirstCountdownInterval() const { return config_->CheckInterval; }

void AiRelocationManager::Tick(Common::BotController& bot) {
    if (!CountdownElapsed(config_->CheckInterval)) return;
    SendRelocators(bot);
    SendGroups(bot);
}

void AiRelocationManager::SendRelocators(Common::BotController& bot) {
    const GridMap* map = World().Map();
    if (map == nullptr) return;
    const Common::AiTargetingContext context{&Participant(), &World(), {}};
    // A queued order may change the index, so walk a copy.
    const std::vector<SimEntity*> units = relocators_.Entities();
    for (SimEntity* unit : units) {
        EntityCellTargetComponent* relocation = ReadyCellRelocation(*unit);
        if (relocation == nullptr) continue;
        std::optional<PackedCell> cell;
        const Common::EntityOffsetPair enemy = Common::AiTargeting::ClosestEnemyTo(context, *unit);
        // A near enemy draws a command even for a busy unit, while the random jump below is for
        // idle ones; a busy unit with no enemy in reach is left alone.
        if (!enemy.IsEmpty() && Within(*unit, *enemy.Entity, config_->EngageDistance)) {
            // The relocation lands on the cell of its range nearest the one asked for.
            cell = enemy.Entity->Location();
        } else if (unit->IsIdle()) {
            // A radius of 0 or less sets no limit of its own, so the map's largest range stands
            // in.
            const int32_t radius =
                relocation->Config().Radius > 0 ? relocation->Config().Radius : map->Shape().MaximumRange();
            // The inner edge is held to the outer: a minimum of 10 with a radius of 6 searches
            // from 6 to 6.
            const std::vector<PackedCell> ring =
                Common::MapRingCells(*map, unit->Location(), std::min(config_->JumpMinDistance, radius), radius);
            if (!ring.empty()) cell = ring[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(ring.size())))];
        }
        if (!cell || *cell == unit->Location()) continue;
        bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(EntityCellTargetComponent::CommandName),
                                                         unit->shared_from_this(), CommandTarget::Cell(*map, *cell, 0),
                                                         false));
    }
}

void AiRelocationManager::SendGroups(Common::BotController& bot) {
    const GridMap* map = World().Map();
    if (map == nullptr) return;
    const Common::AiTargetingContext context{&Participant(), &World(), {}};
    const std::vector<SimEntity*> beacons = beacons_.Entities();
    for (SimEntity* beacon : beacons) {
        for (GroupRelocationAbility& ability : beacon->All<GroupRelocationAbility>()) {
            if (ability.IsDisabled() || ability.IsPaused()) continue;
            Common::ChargeTimer* timer = ability.Timer();
            if (timer == nullptr || !timer->IsReady()) continue;
            // The relocator with the most own units of the group around it,
            // the first of equals.
            SimEntity* centre = nullptr;
            // Starting from 0 with a strict comparison leaves centre null when no relocator has an
            // own unit in its group.
            int32_t best = 0;
            for (SimEntity* unit : relocators_.Entities()) {
                const std::vector<SimEntity*> group = ability.CollectQueryResults(unit->Location());
                const auto own = static_cast<int32_t>(std::count_if(
                    group.begin(), group.end(), [this](SimEntity* e) { return e->Owner() == &Participant(); }));
                if (own > best) {
                    best = own;
                    centre = unit;
                }
            }
            if (centre == nullptr || best < config_->GroupMinimum) continue;
            const Common::EntityOffsetPair enemy = Common::AiTargeting::ClosestEnemyTo(context, *centre);
            if (enemy.IsEmpty()) continue;
            const PackedCell origin = centre->Location();
            // The members land only where the owner has looked: the first
            // explored cell on the way back from the enemy.
            PackedCell destination = origin;
            // With the enemy at (40, 10) and the centre at (10, 10) the tries run (36, 10), (35,
            // 10) and on to (24, 10).
            for (int32_t cells = LandingDistance; cells <= MaximumLandingDistance; ++cells) {
                const PackedCell candidate = ShortOf(enemy.Entity->Location(), origin, cells);
                // ShortOf gives the origin once the enemy is no farther than the distance asked,
                // and greater distances would give it again.
                if (candidate == origin) break;
                if (Common::IsExploredByOwner(beacon, candidate)) {
                    destination = candidate;
                    break;
                }
            }
            // Destination still equals origin when no explored cell was found; the ability is then
            // passed over with no command queued.
            if (!map->Contains(origin) || !map->Contains(destination) || origin == destination) continue;
            // The command is addressed to the entity of the timer's manager, reached through the
            // timer and not through the beacon, and carries two cells: the destination as target
            // and the group's origin beside it.
            CommandRecord command(ability.TimerKey(), timer->Manager().Entity().shared_from_this(),
                                  CommandTarget::Cell(*map, destination, 0), std::nullopt, false, nullptr, origin, 0,
                                  nullptr);
            command.SetSilent(true);
            bot.QueueCommand(command);
            // One group a check: the next waits for its own timer.
            return;
        }
    }
}

const TypeInfo& AiRelocationManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiRelocationManager>("AiRelocationManager")
                                      .Base<Common::AiModuleComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Tesk
