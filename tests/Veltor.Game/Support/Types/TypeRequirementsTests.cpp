/*
 * Checks a table that maps an item type to the types it requires and filters a list of items
 * against a target. The target is a predicate that says whether it has a given type, and an item
 * is kept when the predicate accepts every type it requires. The fixtures are empty types, since
 * their descriptions serve merely as keys.
 */
#include "Veltor.Game/Support/Types/TypeRequirements.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace Veltor {
namespace TypeRequirementsTests {

struct Health {
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Health>("Health");
        return info;
    }
};
struct Mobile {
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mobile>("Mobile");
        return info;
    }
};
struct HealthGroup {
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HealthGroup>("HealthGroup");
        return info;
    }
};
struct MoveGroup {
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MoveGroup>("MoveGroup");
        return info;
    }
};
struct FreeGroup {
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FreeGroup>("FreeGroup");
        return info;
    }
};

TEST(TypeRequirementsTest, KeepsTheItemsWhoseEveryRequirementTheTargetHas) {
    TypeRequirements table;
    table.Declare(HealthGroup::StaticType(), {&Health::StaticType()});
    table.Declare(MoveGroup::StaticType(), {&Health::StaticType()});
    // A second Declare for the same item adds to its requirements and does not replace them, so
    // MoveGroup ends up with two.
    table.Declare(MoveGroup::StaticType(), {&Mobile::StaticType()});
    EXPECT_EQ(table.RequiredTypesOf(MoveGroup::StaticType()).size(), 2u);
    EXPECT_TRUE(table.RequiredTypesOf(FreeGroup::StaticType()).empty());

    std::set<const TypeInfo*> has = {&Health::StaticType()};
    // Captures the set by reference, so the insert further down changes the predicate's answers
    // without a new lambda.
    auto target = [&](const TypeInfo& type) { return has.contains(&type); };
    const TypeInfo* items[] = {&HealthGroup::StaticType(), &MoveGroup::StaticType(), &FreeGroup::StaticType()};
    // MoveGroup drops out because Mobile is missing. FreeGroup requires nothing and passes, and
    // the kept items stay in input order.
    EXPECT_EQ(table.FilterByRequirements(items, target),
              (std::vector<const TypeInfo*>{&HealthGroup::StaticType(), &FreeGroup::StaticType()}));
    has.insert(&Mobile::StaticType());
    EXPECT_EQ(table.FilterByRequirements(items, target).size(), 3u);
}

} // namespace TypeRequirementsTests
} // namespace Veltor
