#pragma once

// An engine-held reference to one script function, independent of the
// value it was copied from, so that it outlives the script call that handed
// the function over. Calls run under the runtime's instruction budget. The
// holder disposes it exactly once; a disposed function cannot be called.

#include "Veltor.Game/Scripting/ScriptValue.h"

#include <span>
#include <vector>

namespace Veltor {

// The shared empty argument list of calls that pass nothing.
inline constexpr std::span<const ScriptValue> NoScriptArguments{};

class ScriptFunction {
public:
    // NullReferenceError for nil, InvalidCastError for a value that is no
    // function.
    static ScriptFunction CopyReference(const ScriptValue& value);

    ScriptFunction(ScriptFunction&&) noexcept = default;
    ScriptFunction& operator=(ScriptFunction&&) noexcept = default;
    ScriptFunction(const ScriptFunction&) = delete;
    ScriptFunction& operator=(const ScriptFunction&) = delete;

    // The results, which the caller drops when it is done with them.
    // ObjectDisposedError once disposed or once the runtime has gone;
    // ScriptError for an error of the script.
    std::vector<ScriptValue> Call(std::span<const ScriptValue> arguments = NoScriptArguments) const;
    // Releases the reference; nothing the second time.
    void Dispose() noexcept { function_.Release(); }
    bool IsDisposed() const noexcept { return function_.IsNil(); }
    // The runtime the function lives in; null once it is disposed.
    LuaRuntime* Runtime() const noexcept { return function_.Runtime(); }

private:
    explicit ScriptFunction(ScriptValue function) noexcept : function_(std::move(function)) {}
    ScriptValue function_;
};

} // namespace Veltor
