#pragma once

// One script callback kept by ScriptEventHooks: its own reference to the
// function, the context of the script that registered it, and the hooks'
// entity as a script value of that context, made once at registration.

#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

namespace Veltor {
class ScriptContext;
}

namespace Veltor::Common {

struct HookCallbackEntry {
    ScriptFunction Function;
    ScriptContext* Context = nullptr; // not owned, not released
    ScriptValue EntityValue;

    // The function first, then the entity value.
    void Release() noexcept {
        Function.Dispose();
        EntityValue.Release();
    }
};

} // namespace Veltor::Common
