#pragma once

// Sends an entity bound to a link (a host or a beacon it keeps near) back
// to a cell its link accepts and that no one else has claimed.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class WorldBoundActionGroup final : public EntityScriptProperties {
public:
    WorldBoundActionGroup(ScriptContext& context, SimEntity& self) : EntityScriptProperties(context, self) {}
    static std::unique_ptr<WorldBoundActionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Appended to the chain. ScriptError naming the entity when it has no
    // link, no ground mover, or its world keeps no cell claims; nothing is
    // queued then.
    void QueueWorldBoundAction();
};

} // namespace Veltor::Common
