#pragma once

// The first action of a new entity: it brings the entity back onto its cell
// (when it was created at a position of its own) or waits out its creation
// delay, and then starts the entity's initial action.

#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class EntityCreationAction final : public EntityAction {
public:
    // Either action may be null.
    EntityCreationAction(int32_t creationDelay, std::shared_ptr<EntityAction> initialAction,
                         std::shared_ptr<EntityAction> returnToCell);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    int32_t creationDelay_;
    std::shared_ptr<EntityAction> initialAction_;
    std::shared_ptr<EntityAction> returnToCell_;
};

} // namespace Veltor::Common
