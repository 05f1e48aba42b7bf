/*
 * Tests two small helpers: a pair that compares an object by identity and its value by equality,
 * and a lookup of shared objects filed under their TypeInfo. Marker and Other are minimal Object
 * types that give the lookup two distinct type keys.
 */
#include "Veltor.Game/Support/Values/ObjectValuePair.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeKeyedLookup.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Veltor {
namespace ObjectValuePairTests {

class Marker : public Object {
public:
    static const TypeInfo& StaticType() {
        // The local static is set once, so each call returns the same TypeInfo, whose address
        // serves as the key in the lookup test.
        static const TypeInfo& info = TypeInfo::Describe<Marker>("ObjectValuePairTest.Marker");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Other : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Other>("ObjectValuePairTest.Other");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ObjectValuePair, IsEqualOnlyForTheSameObjectAndAnEqualValue) {
    Marker a, b;
    const ObjectValuePair<int> first{&a, 5};
    EXPECT_EQ(first, (ObjectValuePair<int>{&a, 5}));
    EXPECT_NE(first, (ObjectValuePair<int>{&b, 5}));
    EXPECT_NE(first, (ObjectValuePair<int>{&a, 6}));
    // The third entry repeats first, so the set keeps two: equal pairs must also hash alike for
    // this to hold.
    std::unordered_set<ObjectValuePair<int>> set{first, {&b, 5}, {&a, 5}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_THROW((ObjectValuePair<int>{nullptr, 1}).Hash(), NullReferenceError);
}

TEST(TypeKeyedLookup, FindsTheObjectFiledUnderTheType) {
    TypeKeyedObjects objects;
    std::shared_ptr<Marker> found = std::make_shared<Marker>();
    // found starts out non-null to show that a miss resets it.
    EXPECT_FALSE(TryGetByType(objects, found));
    EXPECT_EQ(found, nullptr);
    auto marker = std::make_shared<Marker>();
    objects[&Marker::StaticType()] = marker;
    EXPECT_TRUE(TryGetByType(objects, found));
    EXPECT_EQ(found, marker);
    // Files a Marker under the wrong type on purpose: the entry is found but cannot be cast, which
    // raises an error instead of counting as a miss.
    objects[&Other::StaticType()] = marker;
    std::shared_ptr<Other> other;
    EXPECT_THROW(TryGetByType(objects, other), InvalidCastError);
}

} // namespace ObjectValuePairTests
} // namespace Veltor
