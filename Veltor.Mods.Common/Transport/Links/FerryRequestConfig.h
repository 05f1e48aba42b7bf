#pragma once

// Settings of a ground entity that asks for a ferry when it is sent far
// away, or somewhere it cannot reach over the ground.
//
//     FerryRequest:
//         MinFerryDistance: 6144

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

namespace Veltor::Common {

class FerryRequestConfig final : public StagedFlagComponentConfig {
public:
    // Destinations at least this far away are ferried.
    WorldLength MinFerryDistance{6144};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
