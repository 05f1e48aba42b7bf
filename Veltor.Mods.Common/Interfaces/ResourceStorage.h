#pragma once

// A component of a gatherer that holds gathered resources (a harvester's
// tank). A gatherer uses the storages its configuration selects.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ResourceGathererConfig;

// Resource type and amount, in the order gathered.
using ResourceAmounts = std::vector<std::pair<std::string, int32_t>>;

class ResourceStorage {
public:
    virtual ~ResourceStorage() = default;
    virtual int32_t Total() const = 0;
    virtual int32_t Capacity() const = 0;
    // How many more units of the type it would take now; 0 for a type it
    // refuses.
    virtual int32_t RoomFor(const std::string& type) const = 0;
    // Takes what it can of the offer and lowers the offered amounts by it;
    // true while some of the offer is left for the next storage.
    virtual bool Offer(ResourceAmounts& offered) = 0;
    virtual void Remove(const std::string& type, int32_t amount) = 0;
    // What it holds, by type, in its order.
    virtual ResourceAmounts Held() const = 0;
    // Whether the gatherer of this configuration fills it.
    virtual bool ServesGatherer(const ResourceGathererConfig&) const { return true; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceStorage>("ResourceStorage");
        return info;
    }
};

} // namespace Veltor::Common
