/*
 * Declares the bar shown on the engaged side, where several engagers may be at work at once.
 * Reports arrive through OnEngagementProgress and are kept per engager in progress_. The
 * ProgressDisplay overrides store nothing themselves: they forward to Fraction and to the colour
 * in the config.
 */
#pragma once

// On an engaged entity: the bar of the furthest engagement among those of
// the entities that engage it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageTypes.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class EngagedProgressBarConfig final : public ConditionalComponentConfig {
public:
    ArgbColor BarColor{0xFFFFA500u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EngagedProgressBar final : public ConditionalComponent, public EngagementListener, public ProgressDisplay {
public:
    struct Progress {
        // Weak, so an entry doesn't keep its engager alive; it has to be locked and tested before
        // each use.
        std::weak_ptr<SimEntity> Engager;
        int32_t Count = 0;
        // Zero would make the fraction undefined, so Fraction passes over such an entry.
        int32_t Total = 0;
    };

    // The config is kept by reference, not copied, and so has to outlive the component.
    explicit EngagedProgressBar(const EngagedProgressBarConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    // In the order the engagers first reported.
    const std::vector<Progress>& EngagerProgress() const noexcept { return progress_; }

    void OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t count,
                              int32_t total) override;

    // The largest count / total of the engagers still there.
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
    const EngagedProgressBarConfig& config_;
    // Searched linearly by engager, which keeps it to one entry per live engager.
    std::vector<Progress> progress_;
};

} // namespace Veltor::Common
