#pragma once

// Configurations and rule-table entries that need to see the finished rule
// set they belong to (to resolve names of other entries, say) implement
// RuleSetLoadedHook; the rule set calls it once per rule set it is part of,
// at the end of building that rule set. Entries of the rule table whose
// parts take the hook say which parts they have through RuleTableParts.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>
#include <vector>

namespace Veltor {

class EntityDescriptor;
class RuleSet;

// Who holds the hooked object: an entity descriptor, or an entry of the
// rule set's table C (then Descriptor is null), by name.
struct RuleSetHookOwner {
    std::string_view Name;
    const EntityDescriptor* Descriptor = nullptr;
    const Object* TableEntry = nullptr;
};

class RuleSetLoadedHook {
public:
    virtual ~RuleSetLoadedHook() = default;
    // Errors leave as the rule set's ContentError naming the owner.
    virtual void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RuleSetLoadedHook>("RuleSetLoadedHook");
        return info;
    }

protected:
    RuleSetLoadedHook() = default;
    RuleSetLoadedHook(const RuleSetLoadedHook&) = default;
    RuleSetLoadedHook& operator=(const RuleSetLoadedHook&) = default;
};

// An entry of table C: its one part and its list of parts, each of which
// the rule set's loaded hooks visit.
class RuleTableParts {
public:
    virtual ~RuleTableParts() = default;
    // Null when there is none.
    virtual Object* SinglePart() const = 0;
    virtual std::vector<Object*> PartList() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RuleTableParts>("RuleTableParts");
        return info;
    }

protected:
    RuleTableParts() = default;
    RuleTableParts(const RuleTableParts&) = default;
    RuleTableParts& operator=(const RuleTableParts&) = default;
};

} // namespace Veltor
