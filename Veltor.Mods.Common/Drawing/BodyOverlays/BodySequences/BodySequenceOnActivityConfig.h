#pragma once

// The settings of a player that plays a sequence once on one named body of
// the entity at every step of an activity carried out on the entity.
//
//     BodySequenceOnActivity:
//         Sequence: working
//         BodyName: body

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class BodySequenceOnActivityConfig : public ConditionalComponentConfig {
public:
    // Shared with the activity overlay's default.
    static constexpr std::string_view DefaultSequence = "working";

    std::string Sequence{DefaultSequence};
    std::string BodyName;

    BodySequenceOnActivityConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
