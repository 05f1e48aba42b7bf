#pragma once

// Scripts send an entity's squad over a target from beyond the map edge.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class SquadFlyoverAbility;

class EdgeDeliveryGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without the ability.
    EdgeDeliveryGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<EdgeDeliveryGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Without a facing the ability draws one from the world's shared
    // generator. The squad, in formation order.
    std::vector<SimEntity*> DeliverToPosition(Int3Position target, std::optional<TurnAngle> facing);

private:
    SquadFlyoverAbility* ability_;
};

} // namespace Veltor::Common
