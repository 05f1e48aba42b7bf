#pragma once

// An entity that goes hunting on its own: it picks the nearest hostile
// entity its attacks may take (CapturedDataTargets) and moves towards it
// while fighting whatever it meets on the way; once that move is over it
// picks again, and it ends when no candidate is left (or it has no attack).

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

class SeekAndAttackAction final : public EntityAction {
public:
    SeekAndAttackAction() = default;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;
};

} // namespace Veltor::Common
