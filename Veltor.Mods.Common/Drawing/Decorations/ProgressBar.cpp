/*
 * Stores the fraction last pushed through SetProgress and decides at each read whether the current
 * viewer gets to see it. A change of owner or viewer therefore shows without a new push.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ProgressBar.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/StatusBarViewer.h"

namespace Veltor::Common {

std::unique_ptr<Object> ProgressBarConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ProgressBar>(*this, context.Entity());
}

const TypeInfo& ProgressBarConfig::StaticType() {
    using C = ProgressBarConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ProgressBarConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ProgressKey", &C::ProgressKey)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

void ProgressBar::SetProgress(int32_t total, int32_t current) {
    // Divided as floats, so 1 of 4 gives 0.25 where integers would give 0. Totals below 1 are
    // taken out first, which rules out a division by zero. The result is not clamped to 1.
    fraction_ = total < 1 ? 0.0f : static_cast<float>(current) / static_cast<float>(total);
}

float ProgressBar::Value() const { return StatusBarViewer::AlliedWithOwner(*entity_) ? fraction_ : 0.0f; }

const TypeInfo& ProgressBar::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProgressBar>("ProgressBar").Interface<ProgressReceiver>().Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
