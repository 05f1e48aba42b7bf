#pragma once

// Plays a sequence once on the named body each time the entity places a
// structure it produced; further placements are ignored until it ends.
//
//     BodyOneShotSequence:
//         Sequence: active
//         BodyName: body

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class BodyOneShotSequenceConfig : public ConditionalComponentConfig {
public:
    // Shared with the amount frame overlay.
    static constexpr std::string_view DefaultSequence = "active";

    std::string Sequence{DefaultSequence};
    std::string BodyName;

    BodyOneShotSequenceConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
