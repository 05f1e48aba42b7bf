/*
 * Holds the selector and test functions that are more than one-line views: a maximum over active
 * entries, a circle for one element, and two factories for predicates.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/EntrySelectors.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleProducer.h"

#include <algorithm>

namespace Veltor::Common {

WorldLength LargestActiveRange(std::span<const RangedEntry* const> entries) {
    WorldLength largest(0);
    // Lets the first active entry set the result whatever its value. Active ranges of 1024 and
    // 2048 give 2048; an inactive 4096 is passed over.
    bool any = false;
    for (const RangedEntry* entry : entries) {
        if (entry == nullptr) throw NullReferenceError("A range entry is null.");
        if (!IsRangeActive(*entry)) continue;
        const WorldLength range = RangeOf(*entry);
        if (!any || range.Length > largest.Length) largest = range;
        any = true;
    }
    return largest;
}

std::shared_ptr<DrawItemProducer> RangeCirclesFor(RangeCircleStyle style, const RangeCircleSource& element) {
    return std::make_shared<RangeCircleProducer>(element, style);
}

std::function<bool(const NameListOwner&)> HasListedName(std::string name) {
    return [name = std::move(name)](const NameListOwner& x) { return x.ListsName(name); };
}

std::function<bool(const MemberSetOwner&)> ContainsMember(const SimEntity* entity) {
    // Rejected when the test is made, so the returned function can dereference the pointer without
    // checking it.
    if (entity == nullptr) throw NullReferenceError("The member to look for is null.");
    return [entity](const MemberSetOwner& x) { return x.HasMember(*entity); };
}

} // namespace Veltor::Common
