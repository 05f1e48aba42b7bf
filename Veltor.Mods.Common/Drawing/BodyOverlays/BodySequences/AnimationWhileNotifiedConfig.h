#pragma once

// The settings of a trigger that loops a sequence on one named body of the
// entity for as long as activity notifications of the admitted kinds keep
// arriving: bit 1 of KindMask admits the first kind, bit 0 the second.
//
//     AnimationWhileNotified:
//         SequenceName: active
//         BodyName: body
//         KindMask: 3

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AnimationWhileNotifiedConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultSequenceName = "active";

    std::string SequenceName{DefaultSequenceName};
    std::string BodyName;
    int32_t KindMask = 3;

    AnimationWhileNotifiedConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
