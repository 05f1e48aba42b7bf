#pragma once

// Whether an entity's engage rules take another entity, by the relation
// between their owners and the other's kinds, and the take-over approach
// to it when they do.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class RelationEventReactor;

class RelationAcceptorGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without engage rules.
    RelationAcceptorGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<RelationAcceptorGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // False for a target without engage rules of its own. ArgumentNullError
    // for a nil target.
    bool CanEngageByRelation(SimEntity* target) const;
    // Queues the approach only when CanEngageByRelation holds.
    void EngageByRelation(SimEntity* target);

private:
    RelationEventReactor* reactor_;
};

} // namespace Veltor::Common
