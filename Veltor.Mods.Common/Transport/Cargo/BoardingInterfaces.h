#pragma once

// Boarding: a component of a transport that takes passengers in, and the
// passenger's component that decides whether it may board one.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BoardingHost {
public:
    virtual ~BoardingHost() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BoardingHost>("BoardingHost");
        return info;
    }
};

class Boarder {
public:
    virtual ~Boarder() = default;
    // forced: the order was given with the force modifier.
    virtual bool CanBoard(const SimEntity& target, const BoardingHost& host, int32_t value, bool forced) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<Boarder>("Boarder");
        return info;
    }
};

} // namespace Veltor::Common
