/*
 * Remembers the latest count and total of the entity's own engagement and turns them into a
 * fraction. One pair of numbers is enough, as each report overwrites the one before.
 */
#include "Veltor.Mods.Common/Engagement/EngagingProgressBar.h"

namespace Veltor::Common {

std::unique_ptr<Object> EngagingProgressBarConfig::Create(EntityInitContext&) const {
    return std::make_unique<EngagingProgressBar>(*this);
}

const TypeInfo& EngagingProgressBarConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngagingProgressBarConfig>("EngagingProgressBarConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("BarColor", &EngagingProgressBarConfig::BarColor)
                                      .Creatable();
    return info;
}

void EngagingProgressBar::OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity&, int32_t count,
                                               int32_t total) {
    // Reports in which this entity is the one being engaged are left to other listeners.
    if (&entity != &engager) return;
    count_ = count;
    total_ = total;
}

float EngagingProgressBar::Fraction() const {
    // The total is zero before the first report and again after the closing one, so this also
    // guards the division.
    if (IsDisabled() || total_ == 0) return 0;
    // Cast before dividing: 3 of 4 gives 0.75, where integer division would give 0.
    return static_cast<float>(count_) / static_cast<float>(total_);
}

const TypeInfo& EngagingProgressBar::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngagingProgressBar>("EngagingProgressBar")
                                      .Base<ConditionalComponent>()
                                      .Interface<EngagementListener>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
