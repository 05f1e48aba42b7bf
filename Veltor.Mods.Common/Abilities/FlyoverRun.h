#pragma once

// One activation of a squad that crosses the map over a target point (see
// SquadFlyoverAbility and CargoDropAbility): the flight plan, the units in
// formation-slot order and which of them is over its aim point, the
// spotter that watches the target while any is, and the marker that shows
// the target until the first arrives.
//
// The units' event handlers hold the run; the run holds the units, the
// spotter and the activating entity only by handle. So a run lives as long
// as its squad, outlives an activating entity destroyed meanwhile, and
// never keeps a unit alive. Handlers run on the game thread.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Abilities/FlyoverFormation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class WorldEffect;
} // namespace Veltor

namespace Veltor::Common {

class ChargedAbilityConfig;

class FlyoverRun : public std::enable_shared_from_this<FlyoverRun> {
public:
    struct Settings {
        // The marker's names and whether it is shown.
        const ChargedAbilityConfig* Marker = nullptr;
        // Empty: no spotter.
        std::string SpotterType;
        int32_t SpotterLinger = 0;
        // The distance from the raised target at which the marker's
        // progress reaches 1.
        int32_t MarkerFinishDistance = 0;
    };

    // The owner (none possible) owns everything the run creates. Made
    // shared: the tasks it queues hold it.
    FlyoverRun(SimEntity& activator, FlyoverFormation plan, int32_t cruiseHeight, Settings settings);
    virtual ~FlyoverRun() = default;
    FlyoverRun(const FlyoverRun&) = delete;
    FlyoverRun& operator=(const FlyoverRun&) = delete;

    SimulationWorld& World() const noexcept { return *world_; }
    ParticipantObject* Owner() const noexcept { return owner_; }
    // Null once the activating entity is gone.
    std::shared_ptr<SimEntity> Activator() const { return activator_.lock(); }
    const FlyoverFormation& Plan() const noexcept { return plan_; }
    int32_t CruiseHeight() const noexcept { return cruiseHeight_; }
    const Settings& Config() const noexcept { return settings_; }
    // Null before the first arrival made one, or once it is gone.
    std::shared_ptr<SimEntity> Spotter() const { return spotter_.lock(); }
    // Null while no marker shows.
    const WorldEffect* Marker() const noexcept { return marker_; }

    // A new entity of the type at the position, owned by the owner and
    // facing the heading; not yet in the world.
    std::shared_ptr<SimEntity> CreateUnit(const std::string& type, Int3Position at, TurnAngle heading) const;
    // Records the next unit of the formation, not over its point.
    void Track(const std::shared_ptr<SimEntity>& unit);
    bool Tracks(const SimEntity& unit) const;
    bool InRange(const SimEntity& unit) const;
    bool AnyInRange() const;

    // Sends a unit in the world over the slot's point of the target and on
    // past the far edge, where it leaves the world.
    void FlyOver(SimEntity& unit, int32_t slot) const;
    // When the configuration shows a marker, the world shows sprites and
    // the run has an owner: the marker at the target, its progress
    // following the unit.
    void ShowMarker(const std::shared_ptr<SimEntity>& unit);

    // A unit came over its point. The first of several to come over in
    // one tick (none was over before) queues the spotter when there is a
    // spotter type and none was made yet; every arrival removes the
    // marker. True when no unit was over its point before.
    bool Entered(SimEntity& unit);
    // A unit left its point; the last to leave dismisses the spotter.
    void Left(SimEntity& unit);
    // A unit left the world; when none is in it any more the spotter is
    // dismissed and the marker removed, and the answer is true: the run is
    // over.
    bool Removed(SimEntity& unit);

    // The spotter stays SpotterLinger ticks more after its current actions,
    // then leaves. Nothing without one.
    void DismissSpotter();
    // Removes the marker at the end of the frame. Nothing without one.
    void RemoveMarker();

private:
    struct Entry {
        const SimEntity* Key;
        std::weak_ptr<SimEntity> Unit;
        bool InRange;
    };
    Entry* Find(const SimEntity& unit);
    const Entry* Find(const SimEntity& unit) const;
    void MakeSpotter();

    SimulationWorld* world_;
    ParticipantObject* owner_;
    std::weak_ptr<SimEntity> activator_;
    FlyoverFormation plan_;
    int32_t cruiseHeight_;
    Settings settings_;
    // In slot order: the in-range table.
    std::vector<Entry> units_;
    std::weak_ptr<SimEntity> spotter_;
    // Set when the spotter is queued: a run makes one spotter at most.
    bool spotterMade_ = false;
    const WorldEffect* marker_ = nullptr;
};

} // namespace Veltor::Common
