/*
 * Sets an integer field by name through the type description and checks which fields the setter
 * will touch. Most checks write to a derived object whose field belongs to its base. A small count
 * helper is tested at the end.
 */
#include "Veltor.Mods.Common/Helpers/NamedIntFieldSetter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace NamedIntFieldSetterTests {

class Counter : public Object {
public:
    int32_t Seen() const { return seen_; }
    int32_t shown = 0;
    static const TypeInfo& StaticType() {
        // One field is described as non-public and one as public, because the setter tells them
        // apart by this entry.
        static const TypeInfo& info = TypeInfo::Describe<Counter>("CounterForSetterTests")
                                          .NonPublicField("seen", &Counter::seen_)
                                          .Field("shown", &Counter::shown);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t seen_ = 0;
};

class DerivedCounter : public Counter {
public:
    static const TypeInfo& StaticType() {
        // Adds no fields of its own, so finding "seen" on this type means following the base
        // entry.
        static const TypeInfo& info =
            TypeInfo::Describe<DerivedCounter>("DerivedCounterForSetterTests").Base<Counter>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(NamedIntFieldSetterTest, SetsTheNonPublicFieldThroughTheDescription) {
    DerivedCounter target;
    NamedIntFieldSetter(std::string("seen")).Set(&target, 7);
    EXPECT_EQ(target.Seen(), 7);
    NamedIntFieldSetter(std::string("seen")).SetFrom(&target, "-12");
    EXPECT_EQ(target.Seen(), -12);
    NamedIntFieldSetter(std::string("shown")).Set(&target, 5); // public: not this setter's
    EXPECT_EQ(target.shown, 0);
    // An unknown name is ignored without an error; bad text or a null target throws.
    NamedIntFieldSetter(std::string("missing")).Set(&target, 5);
    EXPECT_THROW(NamedIntFieldSetter(std::string("seen")).SetFrom(&target, "x1"), FormatError);
    EXPECT_THROW(NamedIntFieldSetter(std::string("seen")).Set(nullptr, 1), NullReferenceError);
}

TEST(NamedIntFieldSetterTest, CountOrFive) {
    EXPECT_EQ(CountOrFive(true, 9), 5);
    EXPECT_EQ(CountOrFive(false, 9), 9);
    // Without the flag the count is kept but never falls below 1: 9 stays 9, -3 becomes 1.
    EXPECT_EQ(CountOrFive(false, -3), 1);
}

} // namespace NamedIntFieldSetterTests
} // namespace Veltor::Common
