#pragma once

// The world component that keeps the marked entities (the player's current
// selection, as the rules define it): the presenter draws their
// decorations and the sound player lets them share one speaker.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor {

class SimEntity;

class MarkedEntitySet {
public:
    virtual ~MarkedEntitySet() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MarkedEntitySet>("MarkedEntitySet");
        return info;
    }
    // The members in the set's own order.
    virtual std::vector<SimEntity*> Members() const = 0;
    virtual bool Contains(const SimEntity& entity) const = 0;
};

} // namespace Veltor
