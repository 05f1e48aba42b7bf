#pragma once

// A body whose frame shows how full the entity's ammunition pool is, read at
// every tick; after a one-shot sequence it returns to that frame.
//
//     AmountFrameBody:
//         Sequence: pips

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

#include <string_view>

namespace Veltor::Common {

class AmountFrameBodyConfig : public BodyAnimationConfig {
public:
    static constexpr std::string_view DefaultAmountSequence = "pips";
    static constexpr std::string_view DefaultAmountBodyName = "pips";

    AmountFrameBodyConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
