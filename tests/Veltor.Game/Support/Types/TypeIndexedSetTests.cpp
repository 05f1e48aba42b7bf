/*
 * A set that files each object under all its described types is tested with lenient, strict and
 * list queries. Get returns the first match, whereas GetSingle and GetOrDefault refuse when
 * several objects share the type asked for. Lists from AllOf are live views, so later additions
 * and removals show in a reference taken earlier. A separate typed list is checked for converting
 * its arguments at run time.
 */
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace TypeIndexedSetTests {

// As a second base of Derived beside Object, this makes a lookup by interface need a real pointer
// conversion.
class ILabelled {
public:
    virtual ~ILabelled() = default;
    virtual int Label() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ILabelled>("ILabelled");
        return info;
    }
};

class Base : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Base>("Base");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Derived : public Base, public ILabelled {
public:
    explicit Derived(int label) : label_(label) {}
    int Label() const override { return label_; }
    static const TypeInfo& StaticType() {
        // Base and interface are registered explicitly; the lookups by those types depend on this
        // description.
        static const TypeInfo& info = TypeInfo::Describe<Derived>("Derived").Base<Base>().Interface<ILabelled>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int label_;
};

TEST(TypeIndexedSet, FindsObjectsByClassBaseAndInterface) {
    TypeIndexedSet set;
    // A type that was never filled gives null here and not an error.
    EXPECT_EQ(set.Get<Base>(), nullptr);
    auto plain = std::make_shared<Base>();
    set.Add(plain);
    set.Add(std::make_shared<Derived>(1));
    set.Add(std::make_shared<Derived>(2));

    EXPECT_EQ(set.Get<Base>(), plain.get());
    ASSERT_NE(set.Get<Derived>(), nullptr);
    EXPECT_EQ(set.Get<Derived>()->Label(), 1);
    ASSERT_EQ(set.All<ILabelled>().size(), 2u);
    EXPECT_EQ(set.All<ILabelled>()[1]->Label(), 2);
    // The plain object and both Derived ones are filed under Base, although each counts once in
    // Count.
    EXPECT_EQ(set.All<Base>().size(), 3u);
    EXPECT_EQ(set.Count(), 3u);
    EXPECT_EQ(set.Items().front().get(), plain.get());
    EXPECT_THROW(set.Add(nullptr), ArgumentNullError);
}

TEST(TypeIndexedSet, RemovesTheFirstOccurrenceAndDropsEmptyTypes) {
    TypeIndexedSet set;
    auto one = std::make_shared<Derived>(1);
    auto two = std::make_shared<Derived>(2);
    auto plain = std::make_shared<Base>();
    set.Add(one);
    set.Add(plain);
    set.Add(two);
    set.Add(one);

    // The first of the two places held by this object is freed, so the second Derived moves to the
    // front of the list.
    EXPECT_TRUE(set.Remove(*one));
    EXPECT_EQ(set.Count(), 3u);
    ASSERT_EQ(set.All<ILabelled>().size(), 2u);
    EXPECT_EQ(set.All<ILabelled>()[0]->Label(), 2);
    EXPECT_EQ(set.All<ILabelled>()[1]->Label(), 1);
    EXPECT_EQ(set.Get<Base>(), plain.get());

    // This removes the remaining duplicate; an object added twice has to be removed twice.
    EXPECT_TRUE(set.Remove(*one));
    EXPECT_TRUE(set.Remove(*two));
    EXPECT_FALSE(set.Remove(*two));
    EXPECT_FALSE(set.Contains(Derived::StaticType()));
    EXPECT_FALSE(set.Contains(ILabelled::StaticType()));
    EXPECT_TRUE(set.Contains(Base::StaticType()));
    // Require gives a reference, so it has no null to return and reports an absent type by
    // throwing, as the next block shows.
    EXPECT_EQ(&set.Require<Base>(), plain.get());
    try {
        set.Require<Derived>();
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'Derived'"), std::string::npos);
    }
}

// No object added to the set has this type, so it stands for a type without entries.
class Unrelated {
public:
    virtual ~Unrelated() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<Unrelated>("Unrelated");
        return info;
    }
};

TEST(TypeIndexedSet, StrictQueriesRefuseTwoObjectsUnderTheTypeAskedFor) {
    TypeIndexedSet set;
    auto first = std::make_shared<Derived>(1);
    set.Add(first);
    // One object of class C: found under C, its base and its interface.
    EXPECT_EQ(set.GetSingle<Derived>(true), first.get());
    // With one object the strict query agrees with Get; it differs only once there are two.
    EXPECT_EQ(set.GetOrDefault<Base>(), first.get());
    EXPECT_EQ(set.GetSingle<ILabelled>(true)->Label(), 1);
    EXPECT_FALSE(set.Contains<Unrelated>());
    // An absent type gives null here, while GetSingle with true throws for the same question.
    EXPECT_EQ(set.GetOrDefault<Unrelated>(), nullptr);
    EXPECT_THROW(set.GetSingle<Unrelated>(true), InvalidOperationError);

    // The list handed out is the set's own and follows later additions.
    const std::vector<Derived*>& live = set.AllOf<Derived>();
    set.Add(std::make_shared<Derived>(2));
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[1]->Label(), 2);
    // Two Derived objects are now present, so a strict query cannot choose between them.
    EXPECT_THROW(set.GetSingle<Derived>(true), InvalidOperationError);
    EXPECT_THROW(set.GetOrDefault<ILabelled>(), InvalidOperationError); // the optional form does not hide it
    EXPECT_EQ(set.Get<Derived>(), first.get());                         // the first-wins form stays

    // Never-filed types share one empty list per type.
    EXPECT_TRUE(set.AllOf<Unrelated>().empty());
    // Comparing addresses shows that repeated queries return the same empty list.
    EXPECT_EQ(&set.AllOf<Unrelated>(), &set.AllOf<Unrelated>());

    // Removal through the interface reaches every list.
    EXPECT_TRUE(set.Remove<ILabelled>(*first));
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Label(), 2);
    // The object is already gone, which is reported as false and not as an error.
    EXPECT_FALSE(set.Remove<Derived>(*first));
    // The argument refers to the only object left, so this empties the lists for Derived, its base
    // and its interface together.
    set.Remove(*live[0]);
    EXPECT_FALSE(set.Contains<Derived>());
    EXPECT_EQ(set.GetOrDefault<Base>(), nullptr);
}

TEST(TypedObjectList, ConvertsWhatArrivesUntypedAndRefusesOtherClasses) {
    TypedObjectList<ILabelled> list;
    Derived one(1);
    Base plain;
    list.Add(one);
    // Base compiles as an argument but does not implement the interface, so the mismatch shows
    // only at run time, and the count stays at 1.
    EXPECT_THROW(list.Add(plain), InvalidCastError);
    EXPECT_EQ(list.Count(), 1);
    Derived absent(3);
    // An object of a fitting class that is not in the list gives false; one of a wrong class
    // throws even on removal.
    EXPECT_FALSE(list.Remove(absent));
    EXPECT_THROW(list.Remove(plain), InvalidCastError);
    EXPECT_TRUE(list.Remove(one));
    EXPECT_EQ(list.Count(), 0);
}

} // namespace TypeIndexedSetTests
} // namespace Veltor
