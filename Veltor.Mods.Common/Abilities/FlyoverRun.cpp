/*
 * Follows one squad's pass over a target, together with the marker and the spotter that accompany
 * it. Units are made with CreateUnit, registered with Track and given their route by FlyOver.
 * Entered, Left and Removed then update the InRange flags, which decide when the spotter is made
 * and when it is sent away. Units and spotter are reached through handles that have to be locked,
 * so an entity that is gone is simply passed over.
 */
#include "Veltor.Mods.Common/Abilities/FlyoverRun.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Abilities/AbilityMarker.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

// cruiseHeight must be the height the plan was made with, because ShowMarker subtracts it to get
// from the raised target back to the target itself.
FlyoverRun::FlyoverRun(SimEntity& activator, FlyoverFormation plan, int32_t cruiseHeight, Settings settings)
    : world_(&activator.World()), owner_(activator.Owner()), activator_(activator.weak_from_this()), plan_(plan),
      cruiseHeight_(cruiseHeight), settings_(std::move(settings)) {}

std::shared_ptr<SimEntity> FlyoverRun::CreateUnit(const std::string& type, Int3Position at, TurnAngle heading) const {
    TypeIndexedSet values;
    values.Add(std::make_shared<CenterPositionInit>(at));
    if (owner_ != nullptr) values.Add(std::make_shared<OwnerInit>(*owner_));
    values.Add(std::make_shared<FacingInit>(heading));
    return world_->CreateEntity(false, type, values);
}

// The key is compared by address and Find returns the first match, so a unit should be tracked
// only once.
void FlyoverRun::Track(const std::shared_ptr<SimEntity>& unit) { units_.push_back({unit.get(), unit, false}); }

FlyoverRun::Entry* FlyoverRun::Find(const SimEntity& unit) {
    for (Entry& e : units_)
        if (e.Key == &unit) return &e;
    return nullptr;
}

const FlyoverRun::Entry* FlyoverRun::Find(const SimEntity& unit) const {
    for (const Entry& e : units_)
        if (e.Key == &unit) return &e;
    return nullptr;
}

bool FlyoverRun::Tracks(const SimEntity& unit) const { return Find(unit) != nullptr; }

bool FlyoverRun::InRange(const SimEntity& unit) const {
    const Entry* e = Find(unit);
    return e != nullptr && e->InRange;
}

bool FlyoverRun::AnyInRange() const {
    return std::any_of(units_.begin(), units_.end(), [](const Entry& e) { return e.InRange; });
}

void FlyoverRun::FlyOver(SimEntity& unit, int32_t slot) const {
    // Both waypoints use the same slot offset, so the wedge keeps its shape from target to finish.
    // Disposal comes last because the route ends beyond the map edge.
    const Int3Offset spawn = plan_.SpawnOffset(slot);
    unit.AppendAction(
        std::make_shared<MoveWithinRangeAction>(unit, CommandTarget::Position(plan_.RaisedTarget + spawn)));
    unit.AppendAction(std::make_shared<MoveWithinRangeAction>(unit, CommandTarget::Position(plan_.Finish + spawn)));
    unit.AppendAction(std::make_shared<DisposeEntityAction>());
}

void FlyoverRun::ShowMarker(const std::shared_ptr<SimEntity>& unit) {
    if (settings_.Marker == nullptr || !settings_.Marker->ShowMarker || owner_ == nullptr || unit == nullptr) return;
    const SequenceCache* sequences = ShownSequences(*world_);
    if (sequences == nullptr) return;
    const Int3Position raised = plan_.RaisedTarget;
    const float approach = static_cast<float>((raised - plan_.Start).Length());
    const int32_t finish = settings_.MarkerFinishDistance;
    // Drawing reads it: the unit by handle, so the marker never keeps it.
    auto progress = [follow = std::weak_ptr<SimEntity>(unit), raised, finish, approach] {
        const std::shared_ptr<SimEntity> u = follow.lock();
        if (u == nullptr) return 1.0f;
        // With approach 20480 and finish 2048, a unit 20480 away gives 0.1 and one 2048 away gives
        // 1.
        const int32_t left = (u->CenterPosition() - raised).Length() - finish;
        return 1.0f - static_cast<float>(left) / approach;
    };
    std::unique_ptr<SpriteEffect> marker = MakeAbilityMarker(*settings_.Marker, *owner_, *sequences,
                                                             raised - Int3Offset(0, 0, cruiseHeight_), progress, -1);
    // Taken before the move, since the world owns the effect afterwards; RemoveMarker needs the
    // pointer to name it.
    marker_ = marker.get();
    world_->AddEffect(std::move(marker));
}

void FlyoverRun::MakeSpotter() {
    // Set now rather than in the task, so no later Entered queues a second spotter, even if the
    // range empties and fills again before the task runs.
    spotterMade_ = true;
    // The task shares ownership of the run, which must therefore already be held by a shared_ptr.
    world_->AddFrameEndTask([run = shared_from_this()](SimulationWorld& world) {
        const GridMap* map = world.Map();
        if (map == nullptr) return;
        TypeIndexedSet values;
        values.Add(std::make_shared<LocationInit>(map->CellOfPosition(run->plan_.RaisedTarget)));
        if (run->owner_ != nullptr) values.Add(std::make_shared<OwnerInit>(*run->owner_));
        run->spotter_ = world.CreateEntity(true, run->settings_.SpotterType, values);
    });
}

bool FlyoverRun::Entered(SimEntity& unit) {
    // Read before this unit's flag is set; afterwards it would be false even for the first tracked
    // unit.
    const bool first = !AnyInRange();
    if (!settings_.SpotterType.empty() && !spotterMade_ && first) MakeSpotter();
    RemoveMarker();
    if (Entry* e = Find(unit)) e->InRange = true;
    return first;
}

void FlyoverRun::Left(SimEntity& unit) {
    if (Entry* e = Find(unit)) e->InRange = false;
    if (!AnyInRange()) DismissSpotter();
}

bool FlyoverRun::Removed(SimEntity& unit) {
    if (Entry* e = Find(unit)) e->InRange = false;
    // The removed unit should have left the world already, as one still InWorld counts as left
    // over. With three units in the world, the first two removals return false and the third
    // cleans up and returns true.
    const bool anyLeft = std::any_of(units_.begin(), units_.end(), [](const Entry& e) {
        const std::shared_ptr<SimEntity> u = e.Unit.lock();
        return u != nullptr && u->InWorld();
    });
    if (anyLeft) return false;
    DismissSpotter();
    RemoveMarker();
    return true;
}

void FlyoverRun::DismissSpotter() {
    const std::shared_ptr<SimEntity> spotter = spotter_.lock();
    if (spotter == nullptr || !spotter->InWorld()) return;
    // The disposal is appended behind the wait, so the spotter stays for SpotterLinger ticks
    // before it goes.
    spotter->AppendAction(std::make_shared<WaitTicksAction>(settings_.SpotterLinger, true));
    spotter->AppendAction(std::make_shared<DisposeEntityAction>());
}

void FlyoverRun::RemoveMarker() {
    if (marker_ == nullptr) return;
    // Forgotten at once, so the run asks for its removal only once.
    const WorldEffect* marker = std::exchange(marker_, nullptr);
    // The task carries its own copy of the pointer, so it needs nothing from the run when it is
    // carried out.
    world_->AddFrameEndTask([marker](SimulationWorld& world) { (void)world.RemoveEffect(marker); });
}

} // namespace Veltor::Common
