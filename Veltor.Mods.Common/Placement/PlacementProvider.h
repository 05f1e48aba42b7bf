#pragma once

// Lets its owner (and, when the world's placement rules say so, the owner's
// allies) place footprints whose centre lies within its range, once its
// start delay has run out. It shows its range to the viewer during
// placement and reports how much of the delay is left.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RangeCircle.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class RuleOverrides;

class PlacementProviderConfig : public TwoConditionComponentConfig {
public:
    WorldLength Range{10240};
    // Ticks that RestartDelay waits, and that the provider waits after creation.
    int32_t ResetDelay = 0;
    int32_t InitialDelay = 0;
    ArgbColor ActiveColour{0x80FFFFFFu};
    ArgbColor InactiveColour{0x80FF0000u};
    float CircleWidth = 1.0f;
    ArgbColor BorderColour{0x60000000u};
    float BorderWidth = 3.0f;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PlacementProvider : public TwoConditionComponent, public TickingComponent, public ProgressDisplay {
public:
    static constexpr ArgbColor DelayBarColour{0xFF800080u};

    // Takes the owner's rule overrides and copies the world's placement
    // rules as they stand now.
    PlacementProvider(const PlacementProviderConfig* config, SimEntity& entity);

    const PlacementProviderConfig& ProviderConfig() const noexcept { return *config_; }
    SimEntity& Entity() const noexcept { return *entity_; }
    int32_t DelayTotal() const noexcept { return delayTotal_; }
    int32_t DelayRemaining() const noexcept { return delayRemaining_; }

    bool IsActive() const noexcept;
    void Tick(SimEntity& entity) override;
    // Starts the configured reset delay.
    void RestartDelay() noexcept { delayTotal_ = delayRemaining_ = config_->ResetDelay; }
    bool VisibleToViewer() const;
    // At most one circle: while enabled and visible to the viewer.
    std::vector<RangeCircle> RangeVisuals() const;
    float DelayFraction() const;

    float ProgressFraction() const override { return DelayFraction(); }
    ArgbColor ProgressColour() const override { return DelayBarColour; }
    float ProgressSecondValue() const override { return 0.0f; }
    bool ProgressFlag() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool OverridesMakeActive() const noexcept;

    const PlacementProviderConfig* config_;
    RuleOverrides* overrides_;
    SimEntity* entity_;
    bool alliesCount_ = false;
    bool providerRequired_ = false;
    int32_t delayTotal_;
    int32_t delayRemaining_;
};

} // namespace Veltor::Common
