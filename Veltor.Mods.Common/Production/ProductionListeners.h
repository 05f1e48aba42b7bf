#pragma once

// Who hears of a finished production: components of the producer itself,
// and components anywhere in the world that follow what others produce.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {
class SimEntity;
class TypeIndexedSet;
}

namespace Veltor::Common {

class OwnProductionListener {
public:
    virtual ~OwnProductionListener() = default;
    virtual void Produced(SimEntity& producer, SimEntity& produced, PackedCell exitCell) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OwnProductionListener>("OwnProductionListener");
        return info;
    }
};

class OtherProductionListener {
public:
    virtual ~OtherProductionListener() = default;
    // self carries the listener.
    virtual void ProducedBy(SimEntity& self, SimEntity& producer, SimEntity& produced,
                            const std::string& productionType, const TypeIndexedSet& creationValues) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OtherProductionListener>("OtherProductionListener");
        return info;
    }
};

// A component of a producer that can hold production back (a producer whose
// host is away); production is refused while any of them answers true.
class HostFreeSource {
public:
    virtual ~HostFreeSource() = default;
    virtual bool IsHostFree(const SimEntity& producer) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HostFreeSource>("HostFreeSource");
        return info;
    }
};

} // namespace Veltor::Common
