#pragma once

// The room of a host for one occupant that goes into it by a contact
// attack (see OccupantSlot). The host holds ReservedFlag while an attacker
// is on its way, LinkedFlag while occupied and, by the occupant's type, the
// flag TypeFlags names for it. A hit of an EjectDamageTypes kind puts the
// occupant out alive, one of KillDamageTypes kills it (a kind in both
// kills). The host needs a Health: the occupant damages it.
//
//     OccupantSlot:
//         LinkedFlag: occupied
//         ReservedFlag: reserved
//         EjectDamageTypes: Shock
//         KillDamageTypes: Fire
//         TypeFlags:
//             diver: dived

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/GrantedFlagNameSource.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class OccupantSlotConfig final : public ConditionalComponentConfig, public Common::GrantedFlagNameSource {
public:
    DamageKindSet EjectDamageTypes;
    DamageKindSet KillDamageTypes;
    // The occupied flag; empty for none.
    std::string LinkedFlag;
    // Empty for none.
    std::string ReservedFlag;
    // Occupant type name to the flag raised while one of it is inside.
    OrderedMap<std::string, std::string> TypeFlags;

    std::vector<std::string> GrantedFlagNames() const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
