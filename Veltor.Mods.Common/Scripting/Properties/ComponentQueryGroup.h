#pragma once

// Whether an entity that keeps its owner in the game also counts under the
// alternative victory rules.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class ParticipantKeeper;

class ComponentQueryGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity that keeps no one in the game.
    ComponentQueryGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ComponentQueryGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    bool QueryComponentFlag() const;

private:
    const ParticipantKeeper* keeper_;
};

} // namespace Veltor::Common
