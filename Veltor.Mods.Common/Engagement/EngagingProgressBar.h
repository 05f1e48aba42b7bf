/*
 * Declares the bar shown on the engaging side, fed by engagement reports and read through
 * ProgressDisplay. Reports write count_ and total_, and the display calls derive their values from
 * these and the config at the time of asking. No link to the target is kept.
 */
#pragma once

// On an engaging entity: the bar of its own engagement's progress.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageTypes.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class EngagingProgressBarConfig final : public ConditionalComponentConfig {
public:
    ArgbColor BarColor{0xFFFFA500u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EngagingProgressBar final : public ConditionalComponent, public EngagementListener, public ProgressDisplay {
public:
    // Only a reference to the config is stored, so the config must live at least as long as the
    // component.
    explicit EngagingProgressBar(const EngagingProgressBarConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    // The raw numbers of the last report, given even while the component is disabled; Fraction is
    // what turns to zero then.
    int32_t EngagementCount() const noexcept { return count_; }
    int32_t EngagementTotal() const noexcept { return total_; }

    void OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t count,
                              int32_t total) override;

    float Fraction() const;
    ArgbColor BarColor() const noexcept { return config_.BarColor; }
    bool ShowBar() const noexcept { return false; }
    float ProgressFraction() const override { return Fraction(); }
    ArgbColor ProgressColour() const override { return BarColor(); }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return ShowBar(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const EngagingProgressBarConfig& config_;
    int32_t count_ = 0;
    // Zero means that no engagement is under way; count_ has a meaning only beside a total other
    // than zero.
    int32_t total_ = 0;
};

} // namespace Veltor::Common
