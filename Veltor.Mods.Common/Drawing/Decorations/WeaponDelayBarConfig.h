#pragma once

// The bar of the reload of the entity's weapons whose group is one of
// WeaponSlots (see WeaponDelayBar), shown to the owner's allies, in
// Colour.
//
//     WeaponDelayBar:
//         WeaponSlots: primary, secondary
//         Colour: FFFF0000

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class WeaponDelayBarConfig final : public ComponentConfig {
public:
    // By default the two groups attack components use.
    std::vector<std::string> WeaponSlots;
    ArgbColor Colour{0xFFFF0000u};

    WeaponDelayBarConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
