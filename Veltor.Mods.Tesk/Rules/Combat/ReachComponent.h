#pragma once

// A component that answers whether its entity can act on a target from
// where it stands, for actions that first bring the entity there.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class CommandTarget;
class SimEntity;
} // namespace Veltor

namespace Veltor::Tesk {

class ReachComponent {
public:
    virtual ~ReachComponent() = default;
    virtual bool CanActOn(const SimEntity& entity, const CommandTarget& target) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReachComponent>("ReachComponent");
        return info;
    }
};

} // namespace Veltor::Tesk
