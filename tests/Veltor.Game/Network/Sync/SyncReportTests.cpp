/*
 * Checks how the synced members of an object are turned into names and texts, and how the list
 * holding those texts stores them. Each sample class describes itself through StaticType,
 * SyncReport::DumpSyncMembers reads that description, and Texts unpacks the result for comparison.
 * The samples have four and five synced members because the storage changes form between those
 * counts. The name list is shared per class, so one test has two threads ask for it at the same
 * time.
 */
#include "Veltor.Game/Network/Sync/SyncReport.h"

#include "Veltor.Game/Network/Sync/SyncValueList.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace SyncReportTests {

// Has exactly four synced members, the most that the inline form of SyncValueList holds. Marking
// Hidden as synced would make it five and break the check on the storage form.
class FourMembers : public Object {
public:
    int32_t Health = 7;
    bool Moving = true;
    std::optional<std::string> Label;
    int32_t Hidden = 1; // not synced
    int32_t Doubled() const { return Health * 2; }
    static const TypeInfo& StaticType() {
        // Synced() applies to the member named just before it. Hidden has no such call and so
        // stays out of the dump.
        static const TypeInfo& info = TypeInfo::Describe<FourMembers>("SyncReportFourMembers")
                                          .Field("Health", &FourMembers::Health)
                                          .Synced()
                                          .Field("Moving", &FourMembers::Moving)
                                          .Synced()
                                          .Field("Label", &FourMembers::Label)
                                          .Synced()
                                          .Field("Hidden", &FourMembers::Hidden)
                                          .Property("Doubled", &FourMembers::Doubled)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Adds one synced field to the four inherited ones, which is enough to move the texts into array
// form.
class FiveMembers : public FourMembers {
public:
    std::string Crew = "crew";
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FiveMembers>("SyncReportFiveMembers")
                                          .Base<FourMembers>()
                                          .Field("Crew", &FiveMembers::Crew)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Walks the names rather than the value list, because the inline form also answers for slots
// beyond its count. Missing values stay nullopt, so they can be told apart from empty strings.
std::vector<std::optional<std::string>> Texts(const SyncMemberValues& values) {
    std::vector<std::optional<std::string>> texts;
    for (std::size_t i = 0; i < values.Names->size(); ++i) texts.push_back(values.Texts.Get(static_cast<int32_t>(i)));
    return texts;
}

TEST(SyncReportTest, DumpsSyncedFieldsThenGettersAsText) {
    FourMembers object;
    SyncMemberValues values = SyncReport::DumpSyncMembers(object);
    EXPECT_EQ(*values.Names, (std::vector<std::string>{"Health", "Moving", "Label", "Doubled"}));
    EXPECT_FALSE(values.Texts.IsArrayForm());
    // Booleans are written as "True" and "False", an unset optional gives no text, and Doubled is
    // computed during the dump: 7 * 2 = "14".
    EXPECT_EQ(Texts(values), (std::vector<std::optional<std::string>>{"7", "True", std::nullopt, "14"}));

    object.Moving = false;
    object.Label = "north";
    EXPECT_EQ(Texts(SyncReport::DumpSyncMembers(object)),
              (std::vector<std::optional<std::string>>{"7", "False", "north", "14"}));
}

TEST(SyncReportTest, FiveMembersUseTheArrayForm) {
    FiveMembers object;
    SyncMemberValues values = SyncReport::DumpSyncMembers(object);
    EXPECT_TRUE(values.Texts.IsArrayForm());
    // Fields of the derived class come before those of its base, and getters follow after the
    // fields of both. Crew is therefore first and the inherited Doubled last.
    EXPECT_EQ(*values.Names, (std::vector<std::string>{"Crew", "Health", "Moving", "Label", "Doubled"}));
    EXPECT_EQ(values.Texts.Get(0), "crew");
    EXPECT_EQ(values.Texts.Get(4), "14");
    EXPECT_THROW(values.Texts.Get(5), IndexOutOfRangeError);
}

TEST(SyncReportTest, AccessorsOfAClassAreBuiltOnceForAllThreads) {
    // A class local to this test guarantees that no earlier test has dumped it, so both threads
    // may meet the first build of its accessors.
    struct Fresh : FourMembers {
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Fresh>("SyncReportFresh").Base<FourMembers>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };
    Fresh a;
    Fresh b;
    SyncMemberValues first;
    SyncMemberValues second;
    {
        // Each thread has its own object and its own result, leaving the class's accessors as what
        // they share. Both jthreads join at the end of the block, before the results are read.
        std::jthread one([&] { first = SyncReport::DumpSyncMembers(a); });
        std::jthread two([&] { second = SyncReport::DumpSyncMembers(b); });
    }
    // Compares the pointers, not the strings. Two lists with equal content would fail here.
    EXPECT_EQ(first.Names, second.Names); // the same shared list
}

// A value type that cannot be made without arguments.
struct Badge {
    explicit Badge(int32_t v) : Value(v) {}
    int32_t Value;
    int32_t Hash() const { return Value; }
};

class WithBadge : public Object {
public:
    Badge Current() const { return Badge(3); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<WithBadge>("SyncReportWithBadge").Property("Current", &WithBadge::Current).Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Badge has no default constructor, so a dump that needs somewhere to hold the getter's value
// can't proceed. The error names "SyncReportWithBadge.Current" to lead the reader to the property.
TEST(SyncReportTest, AGetterWhoseValueCannotBeHeldFailsNamingClassAndProperty) {
    WithBadge object;
    try {
        SyncReport::DumpSyncMembers(object);
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("SyncReportWithBadge.Current"), std::string::npos) << e.what();
    }
    EXPECT_THROW(SyncReport::DumpSyncMembers(object), InvalidOperationError); // nothing half-built is kept
}

// The two forms differ in their limits and errors. A list of 2 is inline and accepts indexes 0 to
// 3 whatever its count, with ArgumentOutOfRangeError beyond. A list of 6 is an array, where index
// 6 gives IndexOutOfRangeError.
TEST(SyncValueListTest, InlineFormTakesOnlyTheFourSlots) {
    SyncValueList list(2);
    list.Set(3, "x"); // beyond the count, but within the inline slots
    EXPECT_EQ(list.Get(3), "x");
    EXPECT_EQ(list.Get(0), std::nullopt);
    EXPECT_THROW(list.Get(4), ArgumentOutOfRangeError);
    EXPECT_THROW(list.Set(-1, "y"), ArgumentOutOfRangeError);

    SyncValueList array(6);
    array.Set(5, "z");
    EXPECT_EQ(array.Get(5), "z");
    EXPECT_THROW(array.Set(6, "w"), IndexOutOfRangeError);
}

} // namespace SyncReportTests
} // namespace Veltor
