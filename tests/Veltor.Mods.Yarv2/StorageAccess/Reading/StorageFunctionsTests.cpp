#include "Veltor.Mods.Yarv2/StorageAccess/Reading/StorageFunctions.h"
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

const std::string DigestA(64, 'a');
const std::string DigestB(64, 'b');

const std::string NameA(40, 'a');
const std::string NameB(40, 'b');

std::shared_ptr<const ItemRecord> Item(const std::string& name, int64_t size, const std::string& digest) {
    return ItemRecord::Create(name, "maps/" + name.substr(0, 4), ItemKind::Item4, size, digest);
}

TEST(StorageFunctionsTest, PredicatesAndSelectors) {
    RecordBuilders::FakeFileLayer fileLayer;
    FileLayerSeam::Scope scope{fileLayer};
    const auto item = Item(NameA, 3, DigestA);
    const auto span = BoundedSpanRecord::Create(NameA, HashedEntryName(NameA), ItemKind::Item4, 3, DigestA);
    struct Case {
        const char* what;
        std::function<bool()> holds;
    };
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
             return IsSameItem(*span,
                               *BoundedSpanRecord::Create(NameA, HashedEntryName(NameA), ItemKind::Item4, 3, DigestA));
         }},
        {"membership",
         [] {
             return Contains(std::vector<int>{1, 2}, 2) && !Contains(std::vector<int>{1, 2}, 3);
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

} // namespace StorageFunctionsTests
