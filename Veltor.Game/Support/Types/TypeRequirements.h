#pragma once

// Which types a type requires of the object it serves (a script property
// group of the entity it binds to, for instance), kept as an explicit
// per-type table. An item passes a target when the target has every type the
// item requires; an item that requires nothing passes any target.

#include <functional>
#include <map>
#include <span>
#include <vector>

namespace Veltor {

class TypeInfo;

class TypeRequirements {
public:
    using TargetQuery = std::function<bool(const TypeInfo& required)>;

    // Adds the required types of the type, after those declared before.
    void Declare(const TypeInfo& type, std::vector<const TypeInfo*> required);

    // In declaration order; empty for a type that declared none.
    std::span<const TypeInfo* const> RequiredTypesOf(const TypeInfo& type) const;

    // Whether the target (answering per type) has everything the type requires.
    bool RequirementsMet(const TypeInfo& type, const TargetQuery& target) const;

    // The items that pass the target, in order.
    std::vector<const TypeInfo*> FilterByRequirements(std::span<const TypeInfo* const> items,
                                                      const TargetQuery& target) const;

private:
    std::map<const TypeInfo*, std::vector<const TypeInfo*>> required_;
};

} // namespace Veltor
