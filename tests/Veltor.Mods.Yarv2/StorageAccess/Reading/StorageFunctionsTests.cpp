/*
 * Checks the small predicates, selectors and holders used when reading the store, mostly through
 * one table of named conditions. Shared sample records are built first, each differing from a base
 * record in a chosen way, and the table's functions then compare them. The conditions run in a
 * loop at the end of the test, while the locals they refer to are still alive. A separate test
 * checks that the three-part holder names the part that was null.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/FiveMemberRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/StorageFunctions.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/ThreeMemberHolder.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FootprintCounter.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "tests/Veltor.Mods.Yarv2/StorageRecords/RecordBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace StorageFunctionsTests {

// Repeated characters give digests of the full 64-character length that are easy to tell apart.
const std::string DigestA(64, 'a');
const std::string DigestB(64, 'b');

const std::string NameA(40, 'a');
const std::string NameB(40, 'b');

// Only the last byte varies, so SomeId(1) and SomeId(2) differ in a single byte. Passing 0 would
// give the zero identifier.
StorageId SomeId(uint8_t last) {
    std::array<uint8_t, 16> bytes{};
    bytes[15] = last;
    return StorageId(bytes);
}

// The second member is derived from the first four characters of the name: NameA gives
// "maps/aaaa". Items with the same name therefore share it, and a comparison can vary size or
// digest alone.
std::shared_ptr<const ItemRecord> Item(const std::string& name, int64_t size, const std::string& digest) {
    return ItemRecord::Create(name, "maps/" + name.substr(0, 4), ItemKind::Item4, size, digest);
}

TEST(StorageFunctionsTest, PredicatesAndSelectors) {
    // Declared before the scope that is built from it, so it is destroyed after that scope ends.
    RecordBuilders::FakeFileLayer fileLayer;
    FileLayerSeam::Scope scope{fileLayer};
    const auto item = Item(NameA, 3, DigestA);
    // Shares name, kind, size and digest with the item above, but its second member is the hashed
    // entry name instead of a path. BuildSpan must produce an equal span from the item and that
    // hashed name.
    const auto span = BoundedSpanRecord::Create(NameA, HashedEntryName(NameA), ItemKind::Item4, 3, DigestA);
    // The next record differs from this one in kind, 8 against 7, yet counts as the same record
    // because IsSameRecord looks at number and subject. The third shares the kind but has another
    // subject. The fourth changes number and subject together, since the builders refuse a name
    // made for another number.
    const OperationRecord journal5 = OperationRecord::JournalOp7(JournalName::Format(5, SomeId(1)), 5);
    const OperationRecord sameJournal = OperationRecord::JournalOp8(JournalName::Format(5, SomeId(1)), 5);
    const OperationRecord otherJournal = OperationRecord::JournalOp7(JournalName::Format(5, SomeId(2)), 5);
    const OperationRecord laterJournal = OperationRecord::JournalOp7(JournalName::Format(6, SomeId(1)), 6);
    // A result is supplied exactly when the first count is 0. IsSingleCount accepts the entry with
    // count 1 and refuses those with 0 and 2; its first argument, 7 in the accepted case, does not
    // have to match the count.
    const auto entry = [](int32_t first) {
        return EntryRecord::Create(RecordBuilders::Stages(), {}, first, 0, 0,
                                   first == 0 ? std::optional(StorageResult::Kind25Code15()) : std::nullopt);
    };
    // The search must return the address of the second element itself, not of an equal copy, so
    // this vector must stay unchanged while the conditions run. Asking for size 6 instead of 5
    // finds nothing.
    const std::vector<std::shared_ptr<const ItemRecord>> items{Item(NameA, 3, DigestA), Item(NameB, 5, DigestB)};
    // FindInList passes the wanted item to the outer function and gets back the test for each
    // element. The inner function captures the shared pointer by value, so the wanted item stays
    // alive as long as the test does.
    const auto sameItemAs = [](const std::shared_ptr<const ItemRecord>& captured) {
        return [captured](const std::shared_ptr<const ItemRecord>& item) { return IsSameItem(*captured, *item); };
    };
    struct Case {
        const char* what;
        std::function<bool()> holds;
    };
    // The control unit cases sit on the edges of two ranges, 0x00 to 0x1F and 0x7F to 0x9F, with
    // 0x20, 0x7E and 0xA0 just outside. 0x1007F has 0x007F in its low sixteen bits, so a check
    // that cut the value to that width would wrongly accept it.
    const Case cases[] = {
        {"U+0000 is a control unit", [] { return IsControlUnit(0x00); }},
        {"U+001F is a control unit", [] { return IsControlUnit(0x1F); }},
        {"U+007F is a control unit", [] { return IsControlUnit(0x7F); }},
        {"U+009F is a control unit", [] { return IsControlUnit(0x9F); }},
        {"U+0020 is not", [] { return !IsControlUnit(0x20); }},
        {"U+007E is not", [] { return !IsControlUnit(0x7E); }},
        {"U+00A0 is not", [] { return !IsControlUnit(0xA0); }},
        {"U+1007F is not", [] { return !IsControlUnit(0x1007F); }},
        {"U+1FFFF is not", [] { return !IsControlUnit(0x1FFFF); }},
        {"kind 0 is named by the store", [] { return IsKind0Or4(ItemKind::Item0); }},
        {"kind 4 is named by the store", [] { return IsKind0Or4(static_cast<ItemKind>(4)); }},
        {"kind 1 is not", [] { return !IsKind0Or4(static_cast<ItemKind>(1)); }},
        {"an item's name", [&] { return NameOf(*item) == NameA; }},
        {"an item's second member", [&] { return SecondMemberOf(*item) == "maps/aaaa"; }},
        {"a span's second member",
         [&] { return SecondMemberOf(*span) == HashedEntryName(NameA) && NameOf(*span) == NameA; }},
        {"no item has no kind", [] { return !KindNumberOf(nullptr).has_value(); }},
        {"an item's kind", [&] { return KindNumberOf(item.get()) == 4; }},
        {"the same item matches", [&] { return IsSameItem(*item, *Item(NameA, 3, DigestA)); }},
        {"by text too", [&] { return IsSameItemByText(*item, *Item(NameA, 3, DigestA)); }},
        {"another size does not", [&] { return !IsSameItem(*item, *Item(NameA, 4, DigestA)); }},
        {"another digest does not", [&] { return !IsSameItemByText(*item, *Item(NameA, 3, DigestB)); }},
        {"another name does not", [&] { return !IsSameItem(*item, *Item(NameB, 3, DigestA)); }},
        {"spans match alike",
         [&] {
             // The second span is a separate object with equal members, so the match rests on
             // values and not on addresses.
             return IsSameItem(*span,
                               *BoundedSpanRecord::Create(NameA, HashedEntryName(NameA), ItemKind::Item4, 3, DigestA));
         }},
        {"a record of the same number and subject matches", [&] { return IsSameRecord(journal5, sameJournal); }},
        {"another subject does not", [&] { return !IsSameRecord(journal5, otherJournal); }},
        {"another number does not", [&] { return !IsSameRecord(journal5, laterJournal); }},
        {"no subject matches no subject",
         [] { return IsSameRecord(OperationRecord::Kind0(), OperationRecord::Kind1()); }},
        {"the captured kind",
         [&] { return HasCapturedKind(journal5, otherJournal) && !HasCapturedKind(journal5, sameJournal); }},
        {"another kind",
         [&] { return DiffersInKind(journal5, sameJournal) && !DiffersInKind(journal5, laterJournal); }},
        {"a first count of 1", [&] { return IsSingleCount(7, *entry(1)) && !IsSingleCount(1, *entry(2)); }},
        {"a first count of 0 is none", [&] { return !IsSingleCount(1, *entry(0)); }},
        {"a span of the captured item under its looked-up name",
         [&] { return *BuildSpan(*item, HashedEntryName(NameA)) == *span; }},
        {"the footprint counts each text once",
         [] {
             // Four visits count two texts: the second "ab" is a duplicate and the absent text
             // adds nothing. The bytes are 2 for "ab" and 1 for "c", 3 in total.
             FootprintCounter counter;
             for (const auto& text : {std::optional<std::string>("ab"), std::optional<std::string>("ab"),
                                      std::optional<std::string>(), std::optional<std::string>("c")})
                 VisitFootprint(counter, text);
             return counter.Count() == 2 && counter.TotalBytes() == 3;
         }},
        {"three parts held as given",
         [] {
             // Three different types make a mix-up between positions visible, as each accessor
             // must return its own part.
             const ThreeMemberHolder<int, char, double> holder(std::make_shared<int>(1), std::make_shared<char>('b'),
                                                               std::make_shared<double>(3.0));
             return *holder.First() == 1 && *holder.Second() == 'b' && *holder.Third() == 3.0;
         }},
        {"five parts handed on, absent ones too",
         [] {
             // Null parts are accepted here and come back as null, in contrast to the three-part
             // holder, which throws for them.
             const FiveMemberRecord<int, int, int, int, int> record(
                 std::make_shared<int>(1), nullptr, std::make_shared<int>(3), nullptr, std::make_shared<int>(5));
             return *record.First() == 1 && !record.Second() && *record.Third() == 3 && !record.Fourth() &&
                    *record.Fifth() == 5;
         }},
        {"the list search finds the first match",
         [&] { return FindInList(items, Item(NameB, 5, DigestB), sameItemAs) == &items[1]; }},
        {"and nothing without one", [&] { return FindInList(items, Item(NameB, 6, DigestB), sameItemAs) == nullptr; }},
        {"membership",
         [] {
             // The lists are temporaries, which is fine because the answer is a plain bool and
             // refers to nothing inside them.
             return Contains(std::vector<int>{1, 2}, 2) && !Contains(std::vector<int>{1, 2}, 3);
         }},
    };
    // EXPECT lets the loop go on after a failure, so one run reports the text of every condition
    // that does not hold.
    for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

TEST(StorageFunctionsTest, TheThreePartHolderRefusesAnAbsentPart) {
    const auto part = std::make_shared<int>(0);
    // The text is both the label of the case and the parameter name expected in the error. Two
    // parts are valid in each case, so the error can only concern the null one.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"first", [&] { ThreeMemberHolder<int, int, int>(nullptr, part, part); }},
        {"second", [&] { ThreeMemberHolder<int, int, int>(part, nullptr, part); }},
        {"third", [&] { ThreeMemberHolder<int, int, int>(part, part, nullptr); }},
    };
    for (const auto& [name, make] : cases) {
        // A plain try block is used because the caught error is inspected, not just its type.
        // Getting past make() means nothing was thrown, which is recorded as a failure while the
        // other cases still run.
        try {
            make();
            ADD_FAILURE() << name;
        } catch (const ArgumentNullError& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    }
}

} // namespace StorageFunctionsTests
