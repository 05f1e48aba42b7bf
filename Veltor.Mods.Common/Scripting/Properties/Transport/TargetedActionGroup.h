#pragma once

// A carrier's link orders for scripts: picking an entity up, and setting
// what it carries down at a cell.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class LinkToEntity;

class TargetedActionGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a link component.
    TargetedActionGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<TargetedActionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Picks the target up after the link's pick-up delay. ScriptError naming
    // both when the target cannot be carried; ArgumentNullError for nil.
    void ActOnEntity(SimEntity* target);
    // Sets down what it carries within the link's delivery range of the cell.
    void ActOnCell(PackedCell cell);

private:
    LinkToEntity* link_;
};

} // namespace Veltor::Common
