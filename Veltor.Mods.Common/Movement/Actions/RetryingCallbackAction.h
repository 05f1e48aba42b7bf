#pragma once

// Runs a function once a tick until it answers true: a step of a chain that
// waits for something it cannot wait on otherwise (a producer that takes an
// order once it is free). Cancelled, it ends at once without running again.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <functional>

namespace Veltor::Common {

class RetryingCallbackAction final : public EntityAction {
public:
    using Callback = std::function<bool(SimEntity&)>;
    explicit RetryingCallbackAction(Callback callback) : callback_(std::move(callback)) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    Callback callback_;
};

} // namespace Veltor::Common
