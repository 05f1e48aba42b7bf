#pragma once

// The room of a host for one occupant that goes into it by a contact
// attack (see OccupantSlot). The host holds LinkedFlag while occupied.
//
//     OccupantSlot:
//         LinkedFlag: occupied

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class OccupantSlotConfig final : public ConditionalComponentConfig {
public:
    // Empty for none.
    std::string LinkedFlag;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
