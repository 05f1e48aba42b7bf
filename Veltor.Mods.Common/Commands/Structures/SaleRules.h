#pragma once

// What an entity kind's sale settings tell the sale: the share of the
// kind's value paid back, and the notice its owner hears and reads. The
// configuration of the selling component implements it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class SaleRules {
public:
    virtual ~SaleRules() = default;
    virtual int32_t SaleRefundPercent() const = 0;
    // None plays or shows nothing.
    virtual const std::optional<std::string>& SaleNotification() const = 0;
    virtual const std::optional<std::string>& SaleTextNotification() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SaleRules>("SaleRules");
        return info;
    }
};

} // namespace Veltor::Common
