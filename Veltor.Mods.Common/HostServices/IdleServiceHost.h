#pragma once

// The component of a host that serves the idle entities of its owner that
// come to it on their own (IdleHostServiceComponent): a pad that takes a
// carrier, lets it set down what it carries next to it and then lets it
// land on itself.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class IdleServiceHost {
public:
    static constexpr int32_t IdleStage = 0;

    virtual ~IdleServiceHost() = default;
    virtual bool IsDisabled() const = 0;
    // IdleStage while no visitor is on its way or being served.
    virtual int32_t Stage() const = 0;
    // The host can serve a visitor now.
    virtual bool IsReadyForService() const = 0;
    // Whether the host takes the entity; a pure test.
    virtual bool Accepts(const SimEntity& host, const SimEntity& entity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IdleServiceHost>("IdleServiceHost");
        return info;
    }
};

} // namespace Veltor::Common
