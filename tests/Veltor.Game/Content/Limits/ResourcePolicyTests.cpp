/*
 * These tests pin down how a ResourcePolicy behaves as a value built from five shared limit
 * groups. They check that a null group is refused, that the default policy hands out the groups'
 * own default objects, and that equality, hash and text come from the groups' contents. The cases
 * share no state of their own and may run in any order.
 */
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/RecordHash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor {
namespace ResourcePolicyTests {

TEST(ResourcePolicy, EveryGroupMustBePresent) {
    const auto g1 = LimitGroup1::Default();
    const auto images = ImageDecodeLimits::Default();
    const auto g3 = LimitGroup3::Default();
    const auto g4 = LimitGroup4::Default();
    const auto g5 = LimitGroup5::Default();
    const char* names[] = {"group1", "images", "group3", "group4", "group5"};
    // Each pass nulls one argument and leaves the other four valid, so the error must name exactly
    // that one: absent == 3 passes a null fourth group and expects "group4".
    for (int absent = 0; absent < 5; ++absent) {
        SCOPED_TRACE(names[absent]);
        try {
            ResourcePolicy(absent == 0 ? nullptr : g1, absent == 1 ? nullptr : images, absent == 2 ? nullptr : g3,
                           absent == 3 ? nullptr : g4, absent == 4 ? nullptr : g5);
            FAIL() << "accepted";
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), names[absent]);
        }
    }
}

TEST(ResourcePolicy, DefaultUsesTheDefaultGroups) {
    const ResourcePolicy& policy = *ResourcePolicy::Default();
    EXPECT_EQ(policy.Group1(), LimitGroup1::Default());
    EXPECT_EQ(policy.Images(), ImageDecodeLimits::Default());
    EXPECT_EQ(policy.Group3(), LimitGroup3::Default());
    EXPECT_EQ(policy.Group4(), LimitGroup4::Default());
    EXPECT_EQ(policy.Group5(), LimitGroup5::Default());
    // Two calls give the same pointer, so the default is one shared object and not a fresh copy
    // per call.
    EXPECT_EQ(ResourcePolicy::Default(), ResourcePolicy::Default());
}

TEST(ResourcePolicy, ComparesAndHashesByItsGroupsValues) {
    const ResourcePolicy& original = *ResourcePolicy::Default();
    // Copies have new addresses, so a comparison by pointer would fail here while one by value
    // passes.
    const ResourcePolicy rebuilt(original.Group1()->Copy(), original.Images()->Copy(), original.Group3()->Copy(),
                                 original.Group4()->Copy(), original.Group5()->Copy());
    EXPECT_EQ(rebuilt, original);
    EXPECT_EQ(rebuilt.Hash(), original.Hash());

    // The hash is a fold: it starts from the type's hash and steps in the group hashes in
    // constructor order.
    int32_t expected = RecordTypeHash<ResourcePolicy>();
    for (int32_t h : {original.Group1()->Hash(), original.Images()->Hash(), original.Group3()->Hash(),
                      original.Group4()->Hash(), original.Group5()->Hash()})
        expected = RecordHashStep(expected, h);
    EXPECT_EQ(original.Hash(), expected);

    // Swapping a single group for another preset must be enough to make two policies unequal.
    const ResourcePolicy sheets(original.Group1(), ImageDecodeLimits::SheetImages(), original.Group3(),
                                original.Group4(), original.Group5());
    EXPECT_NE(sheets, original);

    const std::string text = original.ToString();
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(text.rfind("ResourcePolicy { group1 = ZipReadLimits { maxNameBytes = 64, ", 0), 0u) << text;
    EXPECT_NE(text.find(", images = ImageDecodeLimits { maxDimension = 4096, "), std::string::npos) << text;
    const std::string ending = "limit5 = 268435456 } }";
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
}

} // namespace ResourcePolicyTests
} // namespace Veltor
