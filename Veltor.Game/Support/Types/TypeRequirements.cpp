#include "Veltor.Game/Support/Types/TypeRequirements.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

void TypeRequirements::Declare(const TypeInfo& type, std::vector<const TypeInfo*> required) {
    if (std::find(required.begin(), required.end(), nullptr) != required.end()) throw ArgumentNullError("required");
    auto& list = required_[&type];
    list.insert(list.end(), required.begin(), required.end());
}

std::span<const TypeInfo* const> TypeRequirements::RequiredTypesOf(const TypeInfo& type) const {
    auto found = required_.find(&type);
    if (found == required_.end()) return {};
    return found->second;
}

bool TypeRequirements::RequirementsMet(const TypeInfo& type, const TargetQuery& target) const {
    for (const TypeInfo* required : RequiredTypesOf(type))
        if (!target(*required)) return false;
    return true;
}

std::vector<const TypeInfo*> TypeRequirements::FilterByRequirements(std::span<const TypeInfo* const> items,
                                                                    const TargetQuery& target) const {
    std::vector<const TypeInfo*> kept;
    for (const TypeInfo* item : items) {
        if (item == nullptr) throw NullReferenceError("An item of the requirement filter is null.");
        if (RequirementsMet(*item, target)) kept.push_back(item);
    }
    return kept;
}

} // namespace Veltor
