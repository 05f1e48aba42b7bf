#pragma once

// The configuration base of components that, besides being switched on and
// off, can be held still for a while by a second condition over their
// entity's state flags (a paused component keeps its state but does not
// act). Without a pause condition the component is never paused.

#include "Veltor.Game/Simulation/ConditionalComponentConfig.h"

#include <memory>

namespace Veltor {

class PausableComponentConfig : public ConditionalComponentConfig {
public:
    std::shared_ptr<const FlagExpression> PauseCondition;

    // The pause condition's value with no flag set; false without one.
    bool PausedWithNoFlags() const noexcept { return pausedWithNoFlags_; }
    // Both default values; runs once the rules are loaded.
    void EvaluateDefaultConditions();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    PausableComponentConfig() = default;
    explicit PausableComponentConfig(std::string instanceName) : ConditionalComponentConfig(std::move(instanceName)) {}

private:
    bool pausedWithNoFlags_ = false;
};

} // namespace Veltor
