/*
 * Keeps its own reference to a script function from construction until the first tick, a cancel or
 * destruction. All three give it up through ReleaseFunction.
 */
#include "Veltor.Mods.Common/WorldServices/ScriptFunctionAction.h"

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <exception>

namespace Veltor::Common {

ScriptFunctionAction::ScriptFunctionAction(const ScriptValue& function, ScriptContext& context)
    : function_(ScriptFunction::CopyReference(function)), context_(&context) {
    SetInterruptible(true);
    SetChildHasPriority(true);
}

bool ScriptFunctionAction::Tick(SimEntity&) {
    // Empty once released, so a tick after Cancel ends the action without a call.
    if (!function_) return true;
    try {
        function_->Call(NoScriptArguments); // the results are dropped at once
    } catch (const std::exception& error) {
        // Control goes on below, so a failed function is released too.
        context_->FatalError(error);
    }
    ReleaseFunction();
    return true;
}

void ScriptFunctionAction::Cancel(SimEntity& entity, bool keepQueue) {
    EntityAction::Cancel(entity, keepQueue);
    ReleaseFunction();
}

void ScriptFunctionAction::ReleaseFunction() noexcept {
    if (!function_) return;
    function_->Dispose();
    // The reset makes later calls return early, such as the destructor's after Tick.
    function_.reset();
}

const TypeInfo& ScriptFunctionAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScriptFunctionAction>("ScriptFunctionAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
