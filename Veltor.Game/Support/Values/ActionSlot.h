#pragma once

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <utility>

namespace Veltor {

// A callback with two flags, run on demand.
class ActionSlot {
public:
    std::function<void()> Callback;
    bool FlagA = false;
    bool FlagB = false;

    void SetCallback(std::function<void()> callback) {
        FlagA = FlagB = true;
        Callback = std::move(callback);
    }
    void SetCallbackWithFlag(std::function<void()> callback, bool flag) {
        SetCallback(std::move(callback));
        FlagA = flag;
    }
    // NullReferenceError without a callback.
    bool Run() {
        if (!Callback) throw NullReferenceError("The action slot has no callback.");
        Callback();
        return true;
    }
};

} // namespace Veltor
