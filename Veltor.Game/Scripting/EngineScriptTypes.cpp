/*
 * Registers value types, then binding types, once per process; concurrent callers wait, and an
 * exception lets a later call retry.
 */
#include "Veltor.Game/Scripting/EngineScriptTypes.h"

#include "Veltor.Game/Scripting/ScriptBindingTypes.h"
#include "Veltor.Game/Scripting/ValueScriptOperations.h"

#include <mutex>

namespace Veltor {

void RegisterEngineScriptTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterValueScriptTypes();
        RegisterBindingScriptTypes();
    });
}

} // namespace Veltor
