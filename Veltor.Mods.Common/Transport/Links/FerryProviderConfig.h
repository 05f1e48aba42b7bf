#pragma once

// Settings of a carrier that ferries the ground entities of its owner on
// its own.
//
//     FerryProvider:
//         AutoFerryCondition: !busy

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"

#include <memory>

namespace Veltor::Common {

class FerryProviderConfig final : public LinkToEntityConfig {
public:
    // When set, automatic ferrying is on only while it holds.
    std::shared_ptr<const FlagExpression> AutoFerryCondition;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
