#pragma once

// The runtime base of components whose configuration may carry a flag
// condition. With a condition the component starts disabled and follows the
// condition from the first time the entity reports its flag levels
// (OnEnabled / OnDisabled run after IsDisabled changed); without one it is
// enabled from the start and gets one OnEnabled call when the entity is
// initialised. Derived components test IsDisabled before they act.

#include "Veltor.Game/Simulation/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Object.h"

namespace Veltor {

class ConditionalComponent : public Object, public CreatedListener, public FlagObserverSource {
public:
    const ConditionalComponentConfig& Config() const noexcept { return *config_; }
    bool IsDisabled() const noexcept { return disabled_; }

    // One observer when the configuration has a condition, none otherwise.
    std::vector<FlagObserver> FlagObservers() const override;
    void Created(SimEntity& entity) override { OnCreated(entity); }
    void OnFlagsChanged(SimEntity& entity, const StateFlagLevels& levels);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // NullReferenceError for a null configuration; the configuration must
    // outlive the component (the rule set keeps it).
    explicit ConditionalComponent(const ConditionalComponentConfig* config);

    // Overrides call the base first.
    virtual void OnCreated(SimEntity& entity);
    virtual void OnEnabled(SimEntity& entity);
    virtual void OnDisabled(SimEntity& entity);

private:
    const ConditionalComponentConfig* config_;
    bool disabled_;
};

// Whether a component counts as enabled now: a conditional component while
// it is not disabled, any other component always.
bool IsComponentEnabled(const Object& component) noexcept;

} // namespace Veltor
