#pragma once

// Runs a function once, in its first tick, and is done: a step of a chain
// that makes something happen at exactly that point (a carrier that hands
// over its load, say). Cancelled before that, it runs nothing.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <functional>

namespace Veltor::Common {

class CallbackAction final : public EntityAction {
public:
    using Callback = std::function<void(SimEntity&)>;
    explicit CallbackAction(Callback callback) : callback_(std::move(callback)) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    Callback callback_;
};

} // namespace Veltor::Common
