#pragma once

// A facing body that also sets how many facings the entity's model frame
// quantises to: Value when it is 0 or more, else the facing count of the
// sequence the body shows.
//
//     ValueOverride:
//         Sequence: idle
//         Value: 32

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"

#include <cstdint>

namespace Veltor::Tesk {

class ValueOverrideConfig : public Common::FacingBodyAnimationConfig {
public:
    // -1: none, the shown sequence's count.
    int32_t Value = -1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
