#pragma once

// Restarts a gatherer that stands idle with no resource it looks for
// nearby. Every CheckInterval ticks of idleness: with a resource within
// WatchRadius the idle count starts over; otherwise it grows by
// CheckInterval, and once it reaches IdleThreshold the gatherer's gathering
// starts again. A gatherer that is linked waits until IdleLimit: linked is
// a parent whose living child of the same owner (by its child link, the
// parent followed along its replacements) still carries a load.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor::Common {
class ResourceField;
class ResourceGatherer;
}

namespace Veltor::Yarv2 {

class ResourceIdleWatchConfig;

class ResourceIdleWatch final : public Object, public CreatedListener, public TickingComponent, public SyncedComponent {
public:
    // Replacements followed at most, so that a chain that loops cannot
    // hold up the tick.
    static constexpr int32_t MaxReplacementSteps = 64;

    explicit ResourceIdleWatch(const ResourceIdleWatchConfig& config);
    const ResourceIdleWatchConfig& Config() const noexcept { return *config_; }
    int32_t Countdown() const noexcept { return countdown_; }
    int32_t IdleTicks() const noexcept { return idleTicks_; }

    void Created(SimEntity& entity) override;
    void Tick(SimEntity& self) override;
    // Whether a living, placed child of the same owner links to the entity
    // and carries a load.
    static bool IsLinked(const SimEntity& self);
    // The entity at the end of its replacement chain (at most
    // MaxReplacementSteps on).
    static const SimEntity* FinalReplacement(const SimEntity& entity);

    // Both counters, folded.
    int32_t WatchSyncValue() const;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ResourceIdleWatchConfig* config_;
    Common::ResourceGatherer* gatherer_ = nullptr;
    Common::ResourceField* field_ = nullptr;
    int32_t countdown_;
    int32_t idleTicks_ = 0;
};

} // namespace Veltor::Yarv2
