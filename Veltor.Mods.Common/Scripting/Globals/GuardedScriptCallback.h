#pragma once

// A script callback that the engine calls from its own walks (an entity's
// action, an effect, a frame-end task, a completion of music or a video):
// the copied function and the context that converts its arguments and hears
// its errors. An error of the call ends the scripts through the context
// instead of unwinding the caller. Once the context is gone (its runtime
// disposed), or the function has been released, calls do nothing. The
// argument values and the results are let go of when the call returns or
// raises. Game thread only.

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <exception>
#include <memory>
#include <utility>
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
    static std::shared_ptr<GuardedScriptCallback> CopyOrNull(ScriptContext& context, const ScriptValue& function) {
        if (function.IsNil()) return nullptr;
        return std::make_shared<GuardedScriptCallback>(context, function);
    }

    // `arguments` builds the values once the context is known to be alive.
    // True when the function ran and returned; false when it raised (the
    // error is reported) or could not run.
    template <class Arguments>
    bool Call(Arguments&& arguments) const {
        if (!CanCall()) return false;
        try {
            const std::vector<ScriptValue> values = arguments(*context_);
            (void)function_.Call(values);
            return true;
        } catch (const std::exception& error) {
            context_->FatalError(error);
            return false;
        }
    }
    bool Call() const {
        return Call([](ScriptContext&) { return std::vector<ScriptValue>{}; });
    }

    // A call of a function used once: the reference is released afterwards,
    // whether the call returned or raised.
    template <class Arguments>
    bool CallOnce(Arguments&& arguments) {
        const ReleaseOnExit release{this};
        return Call(std::forward<Arguments>(arguments));
    }
    bool CallOnce() {
        const ReleaseOnExit release{this};
        return Call();
    }

    // Lets go of the function now.
    void Release() noexcept { function_.Dispose(); }
    bool IsReleased() const noexcept { return function_.IsDisposed(); }

private:
    struct ReleaseOnExit {
        GuardedScriptCallback* Callback;
        ~ReleaseOnExit() { Callback->Release(); }
    };

    bool CanCall() const noexcept {
        return !function_.IsDisposed() && function_.Runtime() != nullptr && !context_->IsDisposed();
    }

    ScriptFunction function_;
    ScriptContext* context_;
};

} // namespace Veltor::Common
