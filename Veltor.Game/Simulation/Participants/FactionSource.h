#pragma once

#include "Veltor.Game/Simulation/Participants/FactionInfo.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// A configuration of the rules' world descriptor that defines one faction;
// participants choose among these, in configuration order.
class FactionSource {
public:
    virtual ~FactionSource() = default;
    virtual const FactionInfo& Faction() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FactionSource>("FactionSource");
        return info;
    }
};

} // namespace Veltor
