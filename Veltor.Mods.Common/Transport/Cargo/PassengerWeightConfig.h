#pragma once

// The rules of an entity that can ride in another entity's cargo hold: its
// cargo kind and weight, the flags it raises while inside, and its enter
// command's texts and line colour.
//
//     Passenger:
//         CargoKind: Infantry
//         Weight: 2
//         InsideFlag: riding
//         PipType: soldier
//
// PipType names how a cargo hold's pips show the passenger; empty: as
// plain cargo.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class PassengerWeightConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultEnterPointer = "enter";
    static constexpr std::string_view DefaultEnterBlockedPointer = "enter-blocked";

    std::string CargoKind;
    std::string InsideFlag;
    // Transport descriptor name -> flag held while riding one of them.
    OrderedMap<std::string, std::string> TransportTypeFlags;
    std::string CommandFeedback;
    // While it holds, a transport is accepted only with the force modifier.
    std::shared_ptr<const FlagExpression> ForceOnlyExpression;
    std::string EnterPointer{DefaultEnterPointer};
    std::string EnterBlockedPointer{DefaultEnterBlockedPointer};
    int32_t Weight = 1;
    std::string PipType;
    ArgbColor LineColour{0xFF008000u};

    PassengerWeightConfig();

    // The flags the component may raise per transport type.
    std::vector<std::string> TransportTypeFlagNames() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
