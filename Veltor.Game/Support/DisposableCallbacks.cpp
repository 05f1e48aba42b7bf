/*
 * Runs a handle's two actions, with Dispose and the destructor sharing the flag that tells whether
 * the finalize action is still due.
 */
#include "Veltor.Game/Support/DisposableCallbacks.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <exception>

namespace Veltor {

namespace {
constexpr std::string_view CallbacksLogChannel = "debug";
}

DisposableCallbacks::~DisposableCallbacks() {
    if (finalizeWithdrawn_ || !OnFinalize) return;
    // The outer try catches what the inner handlers throw, since an exception leaving the
    // destructor would terminate the program.
    try {
        try {
            OnFinalize();
        } catch (const std::exception& error) {
            WriteLogError(CallbacksLogChannel, error);
        } catch (...) {
            WriteLogLine(CallbacksLogChannel, "The finalize action of a handle failed with an unknown error.");
        }
    } catch (...) {
        // Logging itself failed (no sink installed): a destructor has no one
        // else to tell.
    }
}

void DisposableCallbacks::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The handle already counts as disposed here, so a second call returns quietly.
    if (!OnDispose) throw NullReferenceError("The dispose action of the handle is missing.");
    OnDispose();
    finalizeWithdrawn_ = true;
}

} // namespace Veltor
