#pragma once

// Plays a sequence once on the named body when a delivery for the entity is
// on its way, and returns the body to its default when it arrives.
//
//     BodyNotifiedSequence:
//         Sequence: deliver

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class BodyNotifiedSequenceConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultSequence = "deliver";

    std::string Sequence{DefaultSequence};
    std::string BodyName;

    BodyNotifiedSequenceConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
