#pragma once

// Waits until a predicate over the entity holds; without a predicate it
// ends at once. A cancel ends it unless it was made uninterruptible.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <functional>

namespace Veltor::Common {

class WaitForAction final : public EntityAction {
public:
    using Predicate = std::function<bool(SimEntity& entity)>;

    explicit WaitForAction(Predicate predicate, bool interruptible = true) : predicate_(std::move(predicate)) {
        SetInterruptible(interruptible);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    Predicate predicate_;
};

} // namespace Veltor::Common
