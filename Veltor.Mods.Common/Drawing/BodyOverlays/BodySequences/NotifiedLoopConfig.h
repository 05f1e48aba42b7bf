#pragma once

// The settings of a player that loops a sequence on one named body of the
// entity from an opening notice to the closing one (a door opened and
// closed, a bay loading).
//
//     NotifiedLoop:
//         SequenceName: special
//         BodyName: body

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class NotifiedLoopConfig : public ConditionalComponentConfig {
public:
    // Shared with the occasional idle player's default.
    static constexpr std::string_view DefaultSequenceName = "special";

    std::string SequenceName{DefaultSequenceName};
    std::string BodyName;

    NotifiedLoopConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
