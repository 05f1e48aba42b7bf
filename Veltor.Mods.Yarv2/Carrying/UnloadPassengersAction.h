#pragma once

// A carrier's unloading: it comes down (a flyer lands) or within range of
// the place to unload (where it stands when there is none) and waits the
// hold's UnloadDelay; then each tick it takes one passenger out onto a
// random free cell next to it, until the hold is empty or unloading is no
// longer possible. With every exit of the next passenger blocked it asks
// the blockers to make way and tries again after 10 ticks. It ends with
// the hold's ExtraTicks wait and, for a carrier that was in the air, the
// take-off. A passenger without a mover is not taken out: it could not
// leave, so the unloading ends there.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {
class AirMover;
class CargoLoadingNotified;
class EntityMover;
}

namespace Veltor::Yarv2 {

class CarrierHold;

class UnloadPassengersAction final : public EntityAction {
public:
    static constexpr int32_t BlockedRetryTicks = 10;

    // NullReferenceError when the carrier has no hold.
    UnloadPassengersAction(SimEntity& carrier, CommandTarget target, bool unloadAll, WorldLength range);
    // Unloads where the carrier stands when the action starts.
    static std::shared_ptr<UnloadPassengersAction> ForCarrier(SimEntity& carrier, WorldLength range, bool unloadAll);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const CommandTarget& Target() const noexcept { return target_; }
    bool UnloadAll() const noexcept { return unloadAll_; }
    bool UseOwnCell() const noexcept { return useOwnCell_; }
    bool TakeOffAfterwards() const noexcept { return takeOffAfterwards_; }

    // The first of the adjacent cells, in an order of the shared generator,
    // with a free place for the passenger: the cell and its sub-cell.
    std::optional<std::pair<PackedCell, uint8_t>> FindExitCell(SimEntity& passenger) const;
    // The adjacent cells blocked for the passenger only by what stands there.
    std::vector<PackedCell> BlockedExitCells(SimEntity& passenger) const;
    // Into the world at the exit, starting from the carrier's centre;
    // nothing for a passenger destroyed meanwhile.
    static void PlaceAtFrameEnd(SimulationWorld& world, SimEntity& passenger, std::pair<PackedCell, uint8_t> exit,
                                Int3Position centre);

protected:
    void OnFirstRun(SimEntity& carrier) override;
    bool Tick(SimEntity& carrier) override;

private:
    // The closing wait and, for a carrier that was in the air, the take-off.
    bool EndUnloading(SimEntity& carrier);

    CarrierHold* hold_;
    std::vector<Common::CargoLoadingNotified*> unloadListeners_;
    Common::AirMover* flightMover_;
    Common::EntityMover* groundMover_;
    CommandTarget target_;
    bool unloadAll_;
    bool useOwnCell_ = false;
    WorldLength range_;
    bool takeOffAfterwards_ = false;
};

} // namespace Veltor::Yarv2
