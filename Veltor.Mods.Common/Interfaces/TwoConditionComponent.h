#pragma once

// A conditional component with a second, independent state that follows the
// configuration's second condition: SecondConditionMet, told through
// OnSecondConditionMet / OnSecondConditionLost (run after the value changed).
// The first condition enables and disables the component as for every
// conditional component; neither state touches the other. Components use the
// second one to pause their effect while it is met, hence IsPaused.
//
// At creation: without a second condition OnSecondConditionLost runs once,
// right after the base creation hook; with one the state starts at the
// condition's value with no flag set and no hook runs until it changes.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

namespace Veltor::Common {

class TwoConditionComponent : public ConditionalComponent {
public:
    const TwoConditionComponentConfig& Config() const noexcept { return *config_; }

    bool SecondConditionMet() const noexcept { return secondConditionMet_; }
    void SetSecondConditionMet(bool value) noexcept { secondConditionMet_ = value; }
    bool IsPaused() const noexcept { return secondConditionMet_; }

    // The base's observers, then one bound to OnSecondFlagsChanged watching
    // the second condition's names when there is a second condition.
    Generator<FlagObserver> GetFlagObservers() const override;
    // NullReferenceError without a second condition.
    void OnSecondFlagsChanged(SimEntity& entity, const StateFlagLevels& levels);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit TwoConditionComponent(const TwoConditionComponentConfig* config);

    void OnCreated(SimEntity& entity) override;
    // Overrides need not call these.
    virtual void OnSecondConditionMet(SimEntity& entity);
    virtual void OnSecondConditionLost(SimEntity& entity);

private:
    const TwoConditionComponentConfig* config_;
    bool secondConditionMet_;
};

} // namespace Veltor::Common
