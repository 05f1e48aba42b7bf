/*
 * Holds a first-in, first-out queue and hands part of it to a processor on each working tick.
 * Setup, run when the world has loaded, decides whether the spreader works at all and introduces
 * it to the sources, which can then call Enqueue. Tick looks the processor up afresh each time and
 * keeps no pointer to it.
 */
#include "Veltor.Mods.Common/WorldServices/WorkSpreader.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/WorldServices/SpreadWorkProcessor.h"
#include "Veltor.Mods.Common/WorldServices/SpreadWorkSource.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

void WorkSpreaderConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    // Refuses 0 and negative values while the rules load, because Tick divides by this number.
    if (SpreadTicks < 1)
        throw ContentError(
            fmt::format("The work spreader of '{}' has SpreadTicks {}; it needs at least 1.", owner.Name, SpreadTicks));
}

std::unique_ptr<Object> WorkSpreaderConfig::Create(EntityInitContext&) const {
    return std::make_unique<WorkSpreader>(this);
}

const TypeInfo& WorkSpreaderConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorkSpreaderConfig>("WorkSpreaderConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("SpreadTicks", &WorkSpreaderConfig::SpreadTicks)
                                      .Creatable();
    return info;
}

WorkSpreader::WorkSpreader(const WorkSpreaderConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A work spreader needs its configuration.");
}

void WorkSpreader::Setup(SimulationWorld& world) {
    const WorldCommandManager* manager = world.CommandManager();
    // Leaving here keeps active_ false and world_ null, and no source is given the spreader.
    if (manager == nullptr || manager->IsReplay()) return;
    active_ = true;
    world_ = &world;
    // Comes last, so a source that queues work from within AttachSpreader meets a spreader that is
    // already set up.
    for (const auto& [entity, source] : world.Components().All<SpreadWorkSource>()) source->AttachSpreader(*this);
}

void WorkSpreader::Enqueue(std::shared_ptr<Object> item) { pending_.push_back(std::move(item)); }

void WorkSpreader::Tick(SimEntity&) {
    // active_ must be tested first: world_ is null until Setup has set both.
    if (!active_ || world_->Paused()) return;
    SimEntity* worldEntity = world_->WorldEntity();
    SpreadWorkProcessor* processor =
        worldEntity != nullptr ? worldEntity->GetOrDefault<SpreadWorkProcessor>() : nullptr;
    if (processor == nullptr) return;

    const int64_t start = PerfTimer::StartIfEnabled();
    // Runs even when nothing is pending. The count is taken afterwards, so items queued during
    // this call already enter the share.
    processor->PrepareSpreadWork(*world_);
    PerfTimer::ReportIfLong(start, PrepareLabel, *this);

    const auto count = static_cast<int64_t>(pending_.size());
    const int64_t spread = config_->SpreadTicks;
    // Rounds up, so a short queue still moves. With SpreadTicks 5 and 12 items, 16 / 5 takes 3;
    // the next tick has 9 left and 13 / 5 takes 2.
    const int64_t share = std::min(count, Divide<int64_t>(count + spread - 1, spread));
    for (int64_t i = 0; i < share && !pending_.empty(); ++i) {
        // Taken off the queue before the call, so the processor may enqueue more meanwhile. Those
        // items go to the back and, as the share is fixed, wait for a later tick.
        std::shared_ptr<Object> item = std::move(pending_.front());
        pending_.pop_front();
        processor->ProcessSpreadWork(*world_, item);
    }
}

const TypeInfo& WorkSpreader::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorkSpreader>("WorkSpreader")
                                      .Interface<TickingComponent>()
                                      .Interface<WorldLoadedListener>()
                                      .Property("Active", &WorkSpreader::Active);
    return info;
}

} // namespace Veltor::Common
