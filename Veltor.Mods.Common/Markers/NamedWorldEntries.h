#pragma once

// A component of the world's own entity that keeps entries by name, for
// rules fields that name something only a running world has.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class NamedWorldEntries {
public:
    using Table = OrderedMap<std::string, std::shared_ptr<Object>>;
    virtual ~NamedWorldEntries() = default;
    // Null while the registry has no table.
    virtual const Table* Entries() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<NamedWorldEntries>("NamedWorldEntries");
        return info;
    }
};

} // namespace Veltor::Common
