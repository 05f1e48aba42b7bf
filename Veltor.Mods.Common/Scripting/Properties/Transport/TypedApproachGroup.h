#pragma once

// The cash delivery an entity's type is set up for, sent to a target by a
// script: the amount and the score bonus come from the type's settings.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class AcceptingTargetIssuerConfig;

class TypedApproachGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity whose type carries no such settings.
    TypedApproachGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<TypedApproachGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // ArgumentNullError for a nil target.
    void ApproachWithTypeValues(SimEntity* target);

private:
    const AcceptingTargetIssuerConfig* settings_;
};

} // namespace Veltor::Common
