#pragma once

// Scripts launch an entity's projectile at a cell.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class ProjectileLaunchAbility;

class CellDeliveryGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without the ability.
    CellDeliveryGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<CellDeliveryGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // At the cell's centre.
    void DeliverToCell(PackedCell cell);

private:
    ProjectileLaunchAbility* ability_;
};

} // namespace Veltor::Common
