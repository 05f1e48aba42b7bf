#pragma once

// Scripts send an entity's carriers with their cargo over a target.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class CargoDropAbility;

class WideDeliveryGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without the ability.
    WideDeliveryGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<WideDeliveryGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Without a facing the ability draws one from the world's shared
    // generator. Two lists: the carriers in formation order, then the cargo.
    std::vector<std::vector<SimEntity*>> DeliverWideToPosition(Int3Position target, std::optional<TurnAngle> facing);

private:
    CargoDropAbility* ability_;
};

} // namespace Veltor::Common
