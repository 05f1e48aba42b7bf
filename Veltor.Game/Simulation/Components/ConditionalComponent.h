#pragma once

// The runtime base of components whose configuration may carry a flag
// condition. With a condition the component starts disabled and follows the
// condition from the first time the entity reports its flag levels
// (OnEnabled / OnDisabled run after IsDisabled changed); without one it is
// enabled from the start and gets one OnEnabled call when the entity is
// initialised. Derived components test IsDisabled before they act.
//
// State flags a component raises for its entity are held as int tokens, one
// field per flag, NoFlagToken while nothing is held: ObtainFlag and
// GiveBackFlag keep such a field right.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string>

namespace Veltor {

class ConditionalComponent : public Object, public CreatedListener, public FlagObserverSource {
public:
    const ConditionalComponentConfig& Config() const noexcept { return *config_; }
    bool IsDisabled() const noexcept { return disabled_; }

    // One observer (bound to OnFlagsChanged, watching the names the
    // condition reads) when the configuration has a condition, none
    // otherwise. Each call is a fresh sequence.
    virtual Generator<FlagObserver> GetFlagObservers() const;
    // FlagObserverSource: what GetFlagObservers yields.
    std::vector<FlagObserver> FlagObservers() const override;
    // The creation notification; runs OnCreated.
    void Created(SimEntity& entity) override { OnCreated(entity); }
    void OnFlagsChanged(SimEntity& entity, const StateFlagLevels& levels);

    // A token for the flag into an empty field; a field that already holds a
    // token is left as it is. Returns the field.
    static int32_t ObtainFlag(SimEntity& entity, const std::string& name, int32_t& token);
    // Gives the field's token back while the entity still holds it, and
    // leaves NoFlagToken in the field either way.
    static void GiveBackFlag(SimEntity& entity, int32_t& token);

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
