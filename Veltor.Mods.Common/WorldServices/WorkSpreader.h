#pragma once

// Works off queued items a share per tick: each tick takes
// ceil(pending / SpreadTicks) items from the front, so a batch of any size is
// done within about SpreadTicks ticks. The items go, in order, to the first
// SpreadWorkProcessor of the world entity; without one they wait.
//
// Inactive without a command manager and while a replay plays (its work was
// done when it was recorded); ticks only while the world runs unpaused.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/WorldServices/WorkSpreaderConfig.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class WorkSpreader final : public Object, public TickingComponent, public WorldLoadedListener {
public:
    // The label of the pre-step in the long-operation log.
    static constexpr std::string_view PrepareLabel = "WorkSpreader.Prepare";

    explicit WorkSpreader(const WorkSpreaderConfig* config);

    const WorkSpreaderConfig& Config() const noexcept { return *config_; }
    bool Active() const noexcept { return active_; }
    std::size_t PendingCount() const noexcept { return pending_.size(); }

    void Setup(SimulationWorld& world);
    void WorldLoaded(SimulationWorld& world) override { Setup(world); }
    void Enqueue(std::shared_ptr<Object> item);
    // DivideByZeroError for SpreadTicks 0 (rules loading refuses it).
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WorkSpreaderConfig* config_;
    SimulationWorld* world_ = nullptr;
    std::deque<std::shared_ptr<Object>> pending_;
    bool active_ = false;
};

} // namespace Veltor::Common
