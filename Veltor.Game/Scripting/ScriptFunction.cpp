/*
 * Copies a script value into an engine-held function once its kind is checked, and calls it
 * through the runtime its reference belongs to.
 */
#include "Veltor.Game/Scripting/ScriptFunction.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

ScriptFunction ScriptFunction::CopyReference(const ScriptValue& value) {
    if (value.IsNil()) throw NullReferenceError("A script function is needed, and the value is nil.");
    if (value.Kind() != ScriptValueKind::Function)
        throw InvalidCastError(
            fmt::format("A script function is needed, and the value is '{}'.", LuaRuntime::TextOf(value)));
    return ScriptFunction(ScriptValue(value));
}

std::vector<ScriptValue> ScriptFunction::Call(std::span<const ScriptValue> arguments) const {
    LuaRuntime* runtime = function_.Runtime();
    // Release turns the held value nil, while a runtime that has gone leaves its kind but gives a
    // null Runtime(), so both are tested.
    if (function_.IsNil() || runtime == nullptr) throw ObjectDisposedError("ScriptFunction");
    return runtime->Call(function_, arguments);
}

} // namespace Veltor
