#pragma once

// A call of one of a map script's own functions, queued as an entity
// action: when the chain reaches it the function runs once, without
// arguments, and the action ends. An error of the function goes to the
// script context and does not stop the chain, which moves on in the same
// tick. A canceled action releases the function without calling it.

#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <optional>

namespace Veltor {
class ScriptContext;
class ScriptValue;
}

namespace Veltor::Common {

class ScriptFunctionAction final : public EntityAction {
public:
    // NullReferenceError for nil, InvalidCastError for a value that is no
    // function.
    ScriptFunctionAction(const ScriptValue& function, ScriptContext& context);
    ~ScriptFunctionAction() override { ReleaseFunction(); }

    bool HoldsFunction() const noexcept { return function_.has_value(); }
    ScriptContext& Context() const noexcept { return *context_; }

    void Cancel(SimEntity& entity, bool keepQueue) override;
    // Disposes the function once; nothing afterwards.
    void ReleaseFunction() noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    std::optional<ScriptFunction> function_;
    ScriptContext* context_;
};

} // namespace Veltor::Common
