#pragma once

// One faction a participant can play, as the world descriptor lists it:
//
//     Faction@north:
//         Name: Northern Guard
//         InternalName: north
//     Faction@any:
//         Name: Any
//         InternalName: Random
//         RandomFactions: north, south
//
// A faction with random choices stands for one of the factions it names.
// The entity's component holds nothing; participants read the
// configurations of the world descriptor.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Participants/FactionInfo.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor::Common {

// The fields are the faction's own (Name, InternalName, Selectable,
// RandomFactions), loaded in place.
class FactionConfig final : public ComponentConfig, public FactionSource, public FactionInfo {
public:
    const FactionInfo& Faction() const override { return *this; }
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FactionComponent final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
