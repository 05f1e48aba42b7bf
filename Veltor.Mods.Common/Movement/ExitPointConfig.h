#pragma once

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Veltor::Common {

// One way out of an entity that releases others (a factory, a transport).
class ExitPointConfig : public ConditionalComponentConfig {
public:
    // The kinds the exit serves; empty serves every kind.
    std::set<std::string> ExitTypes;
    // Where a released entity appears, from the entity's centre.
    Int3Offset SpawnOffset{};
    // The cell the released entity goes to, from the entity's location.
    CellOffset ExitCell{};
    // Exits of higher priority are chosen first.
    int32_t Priority = 1;
    // The facing a released entity starts with; unset: towards the exit cell.
    std::optional<TurnAngle> Facing;
    // Handed to the released entity with its place (ExitValueInit).
    int32_t ExitValue = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
