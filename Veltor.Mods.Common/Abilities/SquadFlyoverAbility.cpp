/*
 * Sends a squad of flying units over a target point. CarryOut lets the base class settle target
 * and heading, then SendSquad plans the path, creates each unit and wires its attack events to one
 * shared FlyoverRun. The units join the world in a frame-end task, which also starts their flight
 * and shows the marker. The run is shared by the event handlers and that task, so it needs no
 * owner in the ability itself.
 */
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbility.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/FlyoverRules.h"
#include "Veltor.Mods.Common/Abilities/FlyoverRun.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSource.h"

#include <fmt/format.h>

namespace Veltor::Common {

SquadFlyoverAbility::SquadFlyoverAbility(SimEntity& entity, const SquadFlyoverAbilityConfig& config)
    : DirectedAbility(entity, config), config_(&config) {}

void SquadFlyoverAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    // The callback is how the base class passes on the target and the heading it worked out; an
    // empty heading is left for SendSquad to fill.
    CarryOutTowards(entity, command, manager, [this, &entity](Int3Position target, std::optional<TurnAngle> heading) {
        SendSquad(entity, target, heading);
    });
}

std::vector<std::shared_ptr<SimEntity>> SquadFlyoverAbility::SendSquad(SimEntity& entity, Int3Position target,
                                                                       std::optional<TurnAngle> heading) {
    SimulationWorld& world = entity.World();
    // Checked first, because the plan below dereferences the map.
    if (world.Map() == nullptr) throw InvalidOperationError("A squad needs a world with a map to fly over.");
    const SquadFlyoverAbilityConfig& c = *config_;
    // The shared generator is used only when no heading was given, so a directed activation leaves
    // its sequence untouched.
    const TurnAngle course = heading ? *heading : FlyoverFormation::RandomHeading(world.SharedRandom(), c.HeadingCount);
    const int32_t cruise = CruiseHeightOf(world, c.UnitType);
    const FlyoverFormation plan =
        FlyoverFormation::Plan(*world.Map(), target, course, cruise, c.BeyondEdgeDistance, c.FormationOffset);
    auto run = std::make_shared<FlyoverRun>(
        entity, plan, cruise, FlyoverRun::Settings{&c, c.SpotterType, c.SpotterLinger, c.MarkerFinishDistance});

    const std::vector<int32_t> slots = FlyoverFormation::Slots(c.UnitCount);
    std::vector<std::shared_ptr<SimEntity>> units;
    // Each slot gives a unit both its place in the formation at the start and its matching aim
    // point around the target.
    for (int32_t slot : slots) {
        std::shared_ptr<SimEntity> unit = run->CreateUnit(c.UnitType, plan.Start + plan.SpawnOffset(slot), course);
        units.push_back(unit);
        run->Track(unit);
        // A missing source throws before the frame-end task is queued, so no part of the squad is
        // added to the world.
        AttackEventSource* source = unit->GetOrDefault<AttackEventSource>();
        if (source == nullptr)
            throw InvalidOperationError(
                fmt::format("The squad's unit {} has no attack event source to aim it with.", unit->ToString()));
        source->SetTargetPosition(plan.RaisedTarget + plan.AimOffset(slot));
        // The handlers are attached before the unit enters the world, so its first range event is
        // not missed. Each one holds the run by shared pointer and so keeps it alive.
        source->RangeReached().Add([run](SimEntity& u) { run->Entered(u); });
        source->RangeLeft().Add([run](SimEntity& u) { run->Left(u); });
        source->Removed().Add([run](SimEntity& u) { run->Removed(u); });
    }
    // Everything is captured by value because the locals are gone when the task runs. The two
    // lists run in parallel: units[j] was created for slots[j].
    world.AddFrameEndTask([run, units, slots](SimulationWorld& w) {
        for (std::size_t j = 0; j < units.size(); ++j) {
            // A unit is added to the world before it is told to fly.
            w.AddEntity(*units[j]);
            run->FlyOver(*units[j], slots[j]);
        }
        // The marker is tied to the last unit created, which with a UnitCount of 1 is the only
        // one. The check matters because back() on an empty vector is undefined.
        if (!units.empty()) run->ShowMarker(units.back());
    });
    return units;
}

const TypeInfo& SquadFlyoverAbility::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SquadFlyoverAbility>("SquadFlyoverAbility").Base<DirectedAbility>();
    return info;
}

} // namespace Veltor::Common
