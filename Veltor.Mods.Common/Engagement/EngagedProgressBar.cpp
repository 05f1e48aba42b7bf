/*
 * Holds one entry for each engager that has reported and reduces the entries to a single fraction
 * for display. Engagement reports add, update or remove entries, while Fraction walks the list on
 * demand. An engager that vanishes without a last report is therefore skipped at reading time.
 */
#include "Veltor.Mods.Common/Engagement/EngagedProgressBar.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> EngagedProgressBarConfig::Create(EntityInitContext&) const {
    return std::make_unique<EngagedProgressBar>(*this);
}

const TypeInfo& EngagedProgressBarConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngagedProgressBarConfig>("EngagedProgressBarConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("BarColor", &EngagedProgressBarConfig::BarColor)
                                      .Creatable();
    return info;
}

void EngagedProgressBar::OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t count,
                                              int32_t total) {
    // The engager's own listeners get the same kind of report, with entity set to the engager;
    // only reports where this entity is the target count here.
    if (&entity != &target) return;
    auto it = std::find_if(progress_.begin(), progress_.end(),
                           [&](const Progress& p) { return p.Engager.lock().get() == &engager; });
    // A zero total marks the end of an engagement, so it never becomes a new entry.
    if (total == 0) {
        if (it != progress_.end()) progress_.erase(it);
        return;
    }
    if (it == progress_.end()) {
        progress_.push_back(Progress{engager.weak_from_this(), count, total});
        return;
    }
    it->Count = count;
    it->Total = total;
}

float EngagedProgressBar::Fraction() const {
    if (IsDisabled()) return 0;
    float best = 0;
    for (const Progress& p : progress_) {
        const auto engager = p.Engager.lock();
        if (engager == nullptr || engager->Destroyed() || p.Total == 0) continue;
        // The casts keep the division from truncating: engagers at 1 of 4 and 3 of 5 give 0.25 and
        // 0.6, and the result is 0.6.
        best = std::max(best, static_cast<float>(p.Count) / static_cast<float>(p.Total));
    }
    return std::clamp(best, 0.0f, 1.0f);
}

const TypeInfo& EngagedProgressBar::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngagedProgressBar>("EngagedProgressBar")
                                      .Base<ConditionalComponent>()
                                      .Interface<EngagementListener>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
