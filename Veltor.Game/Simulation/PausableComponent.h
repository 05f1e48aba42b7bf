#pragma once

// A conditional component that a second flag condition can pause: while
// paused it keeps its state but does not act. The paused value starts as the
// condition's value with no flag set and follows the condition from the
// first time the entity reports its flag levels (OnPaused / OnResumed run
// after IsPaused changed). Derived components test IsPaused next to
// IsDisabled.

#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Game/Simulation/PausableComponentConfig.h"

namespace Veltor {

class PausableComponent : public ConditionalComponent {
public:
    const PausableComponentConfig& PausableConfig() const noexcept { return *config_; }
    bool IsPaused() const noexcept { return paused_; }

    // The base's observer, then one for the pause condition when there is one.
    std::vector<FlagObserver> FlagObservers() const override;
    void OnPauseFlagsChanged(SimEntity& entity, const StateFlagLevels& levels);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // NullReferenceError for a null configuration.
    explicit PausableComponent(const PausableComponentConfig* config);

    virtual void OnPaused(SimEntity& entity);
    virtual void OnResumed(SimEntity& entity);

private:
    const PausableComponentConfig* config_;
    bool paused_;
};

} // namespace Veltor
