#pragma once

// A component of a computer participant's entity that takes orders for
// units from the other AI modules: a request is built when its turn comes,
// and the count of requests still pending keeps a module from asking twice.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class BotController;

class UnitRequestListener {
public:
    virtual ~UnitRequestListener() = default;
    // The requests of the descriptor name not yet handled.
    virtual int32_t RequestedCount(BotController& bot, const std::string& name) const = 0;
    virtual void RequestUnit(BotController& bot, const std::string& name) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<UnitRequestListener>("UnitRequestListener");
        return info;
    }
};

} // namespace Veltor::Common
