#pragma once

// The entity descriptors of a rule set by name: a private copy of the table
// it was built from, then only read. Names compare exactly; the rule set
// files its descriptors under lower-case names and callers lower-case the
// names they ask for. Walks follow the order of the source table.

#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ReadOnlyLookup {
public:
    using Table = OrderedMap<std::string, std::shared_ptr<const EntityDescriptor>>;

    // Copies the table; ArgumentNullError for a null entry.
    explicit ReadOnlyLookup(const Table& descriptors);

    bool ContainsKey(const std::string& name) const { return table_.Contains(name); }
    const EntityDescriptor* TryGetValue(const std::string& name) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(table_.Count()); }
    // KeyNotFoundError naming the name when there is none.
    const EntityDescriptor& operator[](const std::string& name) const;
    // The member's name in lower case, through the indexer.
    const EntityDescriptor& GetBuiltIn(DescriptorName name) const;

    std::vector<std::string> Keys() const;
    std::vector<const EntityDescriptor*> Values() const;
    auto begin() const { return table_.begin(); }
    auto end() const { return table_.end(); }

private:
    Table table_;
};

} // namespace Veltor
