#pragma once

// A script callback that the engine calls from its own walks (an entity's
// action, an effect, a frame-end task, a completion of music or a video):
// the copied function and the context that converts its arguments and hears
// its errors. An error of the call ends the scripts through the context
// instead of unwinding the caller. Once the context is gone (its runtime
// disposed), calls do nothing. Game thread only.

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <exception>
#include <memory>
#include <vector>

namespace Veltor::Common {

class GuardedScriptCallback {
public:
    // NullReferenceError for nil, InvalidCastError for a value that is no
    // function (from the copy).
    GuardedScriptCallback(ScriptContext& context, const ScriptValue& function)
        : function_(ScriptFunction::CopyReference(function)), context_(&context) {}
    ~GuardedScriptCallback() { function_.Dispose(); }
    GuardedScriptCallback(const GuardedScriptCallback&) = delete;
    GuardedScriptCallback& operator=(const GuardedScriptCallback&) = delete;

    // A shared callback for the function, or null for nil.
    static std::shared_ptr<const GuardedScriptCallback> CopyOrNull(ScriptContext& context,
                                                                   const ScriptValue& function) {
        if (function.IsNil()) return nullptr;
        return std::make_shared<const GuardedScriptCallback>(context, function);
    }

    // `arguments` builds the values once the context is known to be alive.
    template <class Arguments>
    void Call(Arguments&& arguments) const {
        if (function_.IsDisposed() || function_.Runtime() == nullptr || context_->IsDisposed()) return;
        try {
            std::vector<ScriptValue> values = arguments(*context_);
            (void)function_.Call(values);
        } catch (const std::exception& error) {
            context_->FatalError(error);
        }
    }
    void Call() const {
        Call([](ScriptContext&) { return std::vector<ScriptValue>{}; });
    }

private:
    ScriptFunction function_;
    ScriptContext* context_;
};

} // namespace Veltor::Common
