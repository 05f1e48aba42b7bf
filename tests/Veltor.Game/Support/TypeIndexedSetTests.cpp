/*
 * Objects are added once and can then be found under their own class, their base class and their
 * interfaces. The set takes these relations from each object's TypeInfo, so the small class family
 * below declares them in StaticType. The tests follow the per-type lists through additions,
 * duplicates and removals, where the order of insertion decides which object a lookup returns.
 */
#include "Veltor.Game/Support/TypeIndexedSet.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace {

// This interface does not derive from Object, so lookups by it must yield a pointer converted to
// another base of the same object.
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
        // The base and the interface are named here in addition to the C++ inheritance.
        static const TypeInfo& info = TypeInfo::Describe<Derived>("Derived").Base<Base>().Interface<ILabelled>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int label_;
};

TEST(TypeIndexedSet, FindsObjectsByClassBaseAndInterface) {
    TypeIndexedSet set;
    EXPECT_EQ(set.Get<Base>(), nullptr);
    auto plain = std::make_shared<Base>();
    set.Add(plain);
    set.Add(std::make_shared<Derived>(1));
    set.Add(std::make_shared<Derived>(2));

    // All three objects count as Base; the first one added wins.
    EXPECT_EQ(set.Get<Base>(), plain.get());
    ASSERT_NE(set.Get<Derived>(), nullptr);
    EXPECT_EQ(set.Get<Derived>()->Label(), 1);
    ASSERT_EQ(set.All<ILabelled>().size(), 2u);
    EXPECT_EQ(set.All<ILabelled>()[1]->Label(), 2);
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
    // The same object is added a second time and occupies a second place.
    set.Add(one);

    // Only the first occurrence goes: the labels 1, 2, 1 become 2, 1, and the total drops from 4
    // to 3.
    EXPECT_TRUE(set.Remove(*one));
    EXPECT_EQ(set.Count(), 3u);
    ASSERT_EQ(set.All<ILabelled>().size(), 2u);
    EXPECT_EQ(set.All<ILabelled>()[0]->Label(), 2);
    EXPECT_EQ(set.All<ILabelled>()[1]->Label(), 1);
    EXPECT_EQ(set.Get<Base>(), plain.get());

    EXPECT_TRUE(set.Remove(*one));
    EXPECT_TRUE(set.Remove(*two));
    EXPECT_FALSE(set.Remove(*two));
    // With the last Derived gone its class and interface are no longer contained, while Base still
    // is because of the plain object.
    EXPECT_FALSE(set.Contains(Derived::StaticType()));
    EXPECT_FALSE(set.Contains(ILabelled::StaticType()));
    EXPECT_TRUE(set.Contains(Base::StaticType()));
    EXPECT_EQ(&set.Require<Base>(), plain.get());
    try {
        set.Require<Derived>();
        // FAIL is reached only if Require returns normally; the catch block then checks that the
        // message names the type.
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'Derived'"), std::string::npos);
    }
}

} // namespace
} // namespace Veltor
