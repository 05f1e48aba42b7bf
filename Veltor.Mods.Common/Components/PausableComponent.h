#pragma once

// Conditional components that can also be paused by a second condition over
// their entity's state flags: while the pause condition holds, the
// component keeps its state but does nothing. Without a pause condition it
// is never paused by flags.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Game/Simulation/ConditionalComponentConfig.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class PausableComponentConfig : public ConditionalComponentConfig {
public:
    std::shared_ptr<const FlagExpression> PauseCondition;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    PausableComponentConfig() = default;
};

class PausableComponent : public ConditionalComponent {
public:
    bool IsPaused() const noexcept { return paused_; }
    // Sets the flag as it stands; the pause condition sets it again when
    // the entity's flags next change.
    void SetPaused(bool paused) noexcept { paused_ = paused; }

    // The enabling condition's observer, then the pause condition's.
    std::vector<FlagObserver> FlagObservers() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The pause condition with no flag set decides the first state.
    explicit PausableComponent(const PausableComponentConfig* config);

private:
    const PausableComponentConfig* pausableConfig_;
    bool paused_ = false;
};

} // namespace Veltor::Common
