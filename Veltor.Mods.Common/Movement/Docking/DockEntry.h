#pragma once

// The entries of a flyer's resupply component that a host refills (an
// ammunition pool, a fuel tank): how much each holds and its maximum. A
// component that has them says so through DockEntrySource.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

struct DockEntry {
    int32_t Count = 0;
    int32_t Maximum = 0;
};

class DockEntrySource {
public:
    virtual ~DockEntrySource() = default;
    virtual std::vector<DockEntry> DockEntries() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DockEntrySource>("DockEntrySource");
        return info;
    }
};

} // namespace Veltor::Common
