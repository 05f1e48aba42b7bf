#pragma once

// The protect order for scripts: the entity keeps near an entity that may
// be protected and fights on the way, in place of what it is doing.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class ProtectCommand;

class ResourceCommandGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity that does not protect.
    ResourceCommandGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ResourceCommandGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // False, ordering nothing, for a target whose type may not be
    // protected. ArgumentNullError for a nil target.
    bool QueueResourceTargetAction(SimEntity* target);

private:
    ProtectCommand* protect_;
};

} // namespace Veltor::Common
