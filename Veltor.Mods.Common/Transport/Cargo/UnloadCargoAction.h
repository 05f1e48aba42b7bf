#pragma once

// A transport's unloading: it goes within range of the place to unload
// (where it stands when there is none), waits the hold's UnloadStartWait,
// then puts passengers out one per tick onto free cells around it, in a
// random order of the exit cells. With every exit blocked it tells the
// blockers and tries again every 10 ticks. Without UnloadAll one passenger
// leaves. A ground passenger takes its exit cell at once and drives out to
// it from the transport's centre. It ends with the hold's closing wait and, for a flyer that came
// down for it, the climb back to cruise height.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <optional>
#include <utility>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class AirMover;
class CargoHold;
class EntityMover;

class UnloadCargoAction final : public EntityAction {
public:
    static constexpr int32_t BlockedRetryTicks = 10;

    // NullReferenceError when the entity has no cargo hold.
    UnloadCargoAction(SimEntity& entity, CommandTarget target, WorldLength range, bool unloadAll);
    // Unloads where the transport stands when the action starts.
    UnloadCargoAction(SimEntity& entity, WorldLength range, bool unloadAll);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const CommandTarget& Target() const noexcept { return target_; }
    WorldLength Range() const noexcept { return range_; }
    bool UnloadAll() const noexcept { return unloadAll_; }
    bool UnloadAtSelf() const noexcept { return unloadAtSelf_; }
    bool TookOff() const noexcept { return tookOff_; }

    // The first of the shuffled exit cells that the passenger may enter.
    std::optional<PackedCell> FindExitCell(SimEntity& passenger) const;
    // Tells what stands on the exit cells that it is in the passenger's way.
    void NotifyBlockedExits(SimEntity& entity, SimEntity& passenger) const;
    // The end-of-frame step for one passenger that left: into the world at
    // the exit cell; a ground passenger from the transport's centre, with a
    // move to its place in the cell that replaces whatever it was doing.
    // Nothing for a passenger disposed in the meantime.
    static void PutOut(SimulationWorld& world, SimEntity& passenger, const SimEntity& transport, PackedCell cell);

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    CargoHold* hold_;
    AirMover* flyingMover_;
    EntityMover* mover_;
    CommandTarget target_;
    WorldLength range_;
    bool unloadAll_;
    bool unloadAtSelf_;
    bool tookOff_ = false;
};

} // namespace Veltor::Common
