/*
 * Sends a formation of carriers over a target to drop cargo there. SendCarriers works out the
 * flight plan and creates the carriers and their cargo at once, then queues SetOff for the end of
 * the frame. SetOff puts the carriers into the world, gives each its drop cell, loads the holds
 * and starts the flights. Both halves share one CargoDropRun, which the range handlers also hold,
 * so it lives as long as they do.
 */
#include "Veltor.Mods.Common/Abilities/CargoDropAbility.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/CargoDropRun.h"
#include "Veltor.Mods.Common/Abilities/FlyoverRules.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Common {

namespace {

EventSourceComponent& DropOffOf(SimEntity& carrier) {
    EventSourceComponent* source = carrier.GetOrDefault<EventSourceComponent>();
    if (source == nullptr)
        throw InvalidOperationError(fmt::format("The carrier {} has no drop-off component.", carrier.ToString()));
    return *source;
}

// The carriers enter the world with their drop cells, cargo and flight.
void SetOff(SimulationWorld& world, const CargoDropAbilityConfig& config, const std::shared_ptr<CargoDropRun>& run,
            const std::vector<std::shared_ptr<SimEntity>>& carriers, const std::vector<int32_t>& slots) {
    const GridMap& map = *world.Map();
    const FlyoverFormation& plan = run->Plan();
    const std::size_t cargoCount = run->Cargo.size();
    // Rounds up so that the cargo fits: 7 items over 3 carriers give (7 + 3 - 1) / 3 = 3, loaded
    // as 3, 3 and 1. The max only prevents a division by zero; without carriers the loop below
    // does not run.
    const std::size_t perCarrier = (cargoCount + carriers.size() - 1) / std::max<std::size_t>(carriers.size(), 1);
    std::size_t loaded = 0;
    for (std::size_t j = 0; j < carriers.size(); ++j) {
        SimEntity& carrier = *carriers[j];
        const int32_t slot = slots[j];
        world.AddEntity(carrier);
        EventSourceComponent& dropOff = DropOffOf(carrier);
        // Each carrier aims at the target shifted by its own slot's offset, so a formation spreads
        // its drops instead of sharing one cell. The configured flag is passed inverted.
        dropOff.SetTargetCell(map.CellOfPosition(plan.RaisedTarget + plan.AimOffset(slot)), !config.DropCellFlag);
        const CargoDropAbilityConfig* c = &config;
        // The handler holds the run by shared pointer but the configuration by plain pointer, so
        // the configuration has to outlive it. The notice is given only for arrivals where Entered
        // answers true.
        dropOff.EnteredRange().Add([run, c](SimEntity& arrived) {
            if (!run->Entered(arrived)) return;
            if (const ParticipantObject* owner = run->Owner())
                GiveNotice(run->World(), *owner, c->ArrivalNotification, owner->FactionName(), c->ArrivalText);
        });
        dropOff.LeftRange().Add([run](SimEntity& left) { run->Left(left); });
        // A carrier without a hold takes nothing and does not advance the count, yet later ones
        // still stop at their share. With 4 items and 2 carriers, the first lacking a hold, the
        // second loads 2 and the other 2 are destroyed below.
        if (CargoHold* hold = carrier.GetOrDefault<CargoHold>())
            for (std::size_t taken = 0; taken < perCarrier && loaded < cargoCount; ++taken)
                hold->Load(*run->Cargo[loaded++]);
        run->FlyOver(carrier, slot);
    }
    run->FollowRemovals();
    // Nothing was made to stay out of the world.
    for (std::size_t i = loaded; i < cargoCount; ++i) run->Cargo[i]->Destroy();
    // The holds keep what they took; the run need not.
    run->Cargo.clear();
    // The marker goes to the last carrier; back() on an empty list would be undefined, hence the
    // check.
    if (!carriers.empty()) run->ShowMarker(carriers.back());
}

} // namespace

CargoDropAbility::CargoDropAbility(SimEntity& entity, const CargoDropAbilityConfig& config)
    : DirectedAbility(entity, config), config_(&config) {}

void CargoDropAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    CarryOutTowards(entity, command, manager, [this, &entity](Int3Position target, std::optional<TurnAngle> heading) {
        SendCarriers(entity, target, heading);
    });
}

CargoDropAbility::Flight CargoDropAbility::SendCarriers(SimEntity& entity, Int3Position target,
                                                        std::optional<TurnAngle> heading) {
    SimulationWorld& world = entity.World();
    if (world.Map() == nullptr) throw InvalidOperationError("Carriers need a world with a map to fly over.");
    const CargoDropAbilityConfig& c = *config_;
    // The shared random source is drawn from only when no heading was given, so an aimed drop
    // leaves its sequence untouched here.
    const TurnAngle course = heading ? *heading : FlyoverFormation::RandomHeading(world.SharedRandom(), c.HeadingCount);
    const int32_t cruise = CruiseHeightOf(world, c.CarrierType);
    const FlyoverFormation plan =
        FlyoverFormation::Plan(*world.Map(), target, course, cruise, c.BeyondEdgeDistance, c.FormationOffset);
    auto run = std::make_shared<CargoDropRun>(
        entity, plan, cruise, FlyoverRun::Settings{&c, c.SpotterType, c.SpotterLinger, c.MarkerFinishDistance});

    Flight flight;
    // Carriers are created in slot order, and SetOff relies on that by pairing carriers[j] with
    // slots[j].
    const std::vector<int32_t> slots = FlyoverFormation::Slots(c.UnitCount);
    for (int32_t slot : slots) {
        std::shared_ptr<SimEntity> carrier =
            run->CreateUnit(c.CarrierType, plan.Start + plan.SpawnOffset(slot), course);
        flight.Carriers.push_back(carrier);
        run->Track(carrier);
    }
    for (const std::string& type : c.CargoTypes) {
        TypeIndexedSet values;
        if (ParticipantObject* owner = run->Owner()) values.Add(std::make_shared<OwnerInit>(*owner));
        run->Cargo.push_back(world.CreateEntity(false, type, values));
    }
    // Copied rather than moved: SetOff still loads from the run's list and clears it afterwards,
    // while the caller keeps this one.
    flight.Cargo = run->Cargo;
    // Everything is captured by value because this function has returned by the time the task
    // runs. Copying the configuration pointer also spares the task from touching the ability
    // itself.
    world.AddFrameEndTask([run, carriers = flight.Carriers, slots, config = config_](SimulationWorld& w) {
        SetOff(w, *config, run, carriers, slots);
    });
    return flight;
}

const TypeInfo& CargoDropAbility::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CargoDropAbility>("CargoDropAbility").Base<DirectedAbility>();
    return info;
}

} // namespace Veltor::Common
