#pragma once

// An input mode during which every allied entity shows its order lines
// (a mode that lays out orders, say), whatever time has passed since they
// changed.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class AllOrderLinesMode {
public:
    virtual ~AllOrderLinesMode() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AllOrderLinesMode>("AllOrderLinesMode");
        return info;
    }

protected:
    AllOrderLinesMode() = default;
    AllOrderLinesMode(const AllOrderLinesMode&) = default;
    AllOrderLinesMode& operator=(const AllOrderLinesMode&) = default;
};

} // namespace Veltor::Common
