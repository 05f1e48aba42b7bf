#pragma once

// Whether one of an entity's periodic weapons fires on its next tick.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class PeriodicWeapon;

class CountdownReadyGroup final : public EntityScriptProperties {
public:
    CountdownReadyGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<CountdownReadyGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Some weapon is enabled, not paused and done counting down.
    bool AnyReady() const;

private:
    std::vector<const PeriodicWeapon*> weapons_;
};

} // namespace Veltor::Common
