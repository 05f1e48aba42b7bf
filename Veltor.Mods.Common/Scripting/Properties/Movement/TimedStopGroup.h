#pragma once

// Scripts hold an entity still for its configured while.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class RepeatOnceComponent;

class TimedStopGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without the component.
    TimedStopGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<TimedStopGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Trigger();

private:
    RepeatOnceComponent* stop_;
};

} // namespace Veltor::Common
