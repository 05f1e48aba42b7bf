#pragma once

// The match's victory rules, a component of the world entity: whether every
// entity that keeps a participant in the game counts, or only those that
// count under the alternative rules too. Without one, every keeper counts.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class VictoryRulesSource {
public:
    virtual ~VictoryRulesSource() = default;
    virtual bool AlternativeVictoryRules() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VictoryRulesSource>("VictoryRulesSource");
        return info;
    }
};

} // namespace Veltor::Common
