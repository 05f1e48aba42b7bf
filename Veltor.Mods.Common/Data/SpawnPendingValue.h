#pragma once

// Whether a spawner of a new entity is still to spawn. Named after the
// spawner's configuration, so an entity can be made with one spawner used
// up and another still pending.

#include "Veltor.Game/Entities/ValueInit.h"

namespace Veltor::Common {

class SpawnPendingValue final : public ValueInit<bool> {
public:
    using ValueInit<bool>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpawnPendingValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
