#pragma once

// Scripts set off an entity's list of sounds.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class SoundCycleGroup final : public EntityScriptProperties {
public:
    SoundCycleGroup(ScriptContext& context, SimEntity& self) : EntityScriptProperties(context, self) {}
    static std::unique_ptr<SoundCycleGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The component is looked up at each call: NullReferenceError when the
    // entity has none (any more).
    void Play();
};

} // namespace Veltor::Common
