/*
 * Pins the wording that ReadableTypeName, GenericTypeDisplayName and ReadableValueText produce.
 * One test runs a table of type descriptors through both naming functions; the other passes sample
 * values straight to the value formatter. Both use a small local enumeration, whose member names
 * come from the EnumMembers overload beside it.
 */
#include "Veltor.Mods.Common/Tooling/ReadableTypeText.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Data/SectionedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

enum class Posture : uint8_t { Hold, Advance };
// The argument only selects this overload by its type; its value is not read. Being in Posture's
// own namespace lets argument-dependent lookup find it.
inline std::span<const EnumMember> EnumMembers(Posture) {
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr EnumMember members[] = {{Posture::Hold, "Hold"}, {Posture::Advance, "Advance"}};
    return members;
}

namespace ReadableTypeTextTests {

TEST(ReadableTypeTextTest, TypesReadAsAuthorsNameThem) {
    struct Case {
        const FieldValueType& type;
        std::string readable;
        std::string generic;
    };
    // Where generic repeats the descriptor's own Name, the row checks that the two agree without
    // fixing the text. In the container rows only the outermost type takes angle brackets: the
    // dictionary's value stays "List of Colour (RRGGBB or AARRGGBB)".
    const Case cases[] = {
        {FieldValueTypeOf<int32_t>(), "Integer", FieldValueTypeOf<int32_t>().Name},
        {FieldValueTypeOf<bool>(), "Boolean", FieldValueTypeOf<bool>().Name},
        {FieldValueTypeOf<std::string>(), "Text", FieldValueTypeOf<std::string>().Name},
        {FieldValueTypeOf<WorldLength>(), "Length in world units (1024 per cell)", "WorldLength"},
        {FieldValueTypeOf<Posture>(), "Posture (enumeration)", "Posture"},
        {FieldValueTypeOf<std::vector<int32_t>>(), "List of Integer", "List<Integer>"},
        {FieldValueTypeOf<std::optional<float>>(), "Real number (optional)", "Optional<Real number>"},
        {FieldValueTypeOf<std::set<std::string>>(), "Set of Text", "Set<Text>"},
        {FieldValueTypeOf<OrderedMap<std::string, std::vector<ArgbColor>>>(),
         "Dictionary from Text to List of Colour (RRGGBB or AARRGGBB)",
         "Dictionary<Text, List of Colour (RRGGBB or AARRGGBB)>"},
        {FieldValueTypeOf<const SectionedRecord*>(), "Reference to SectionedRecord",
         FieldValueTypeOf<const SectionedRecord*>().Name},
        {FieldValueTypeOf<SectionedRecord::SectionEntryRecord>(), "SectionEntryRecord", "SectionEntryRecord"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableTypeName(c.type), c.readable) << c.type.Name;
        EXPECT_EQ(GenericTypeDisplayName(c.type), c.generic) << c.type.Name;
    }
}

TEST(ReadableTypeTextTest, ValuesReadAsRulesText) {
    EXPECT_EQ(ReadableValueText(int32_t{-12}), "-12");
    EXPECT_EQ(ReadableValueText(Posture::Advance), "Advance");
    EXPECT_EQ(ReadableValueText(static_cast<Posture>(9)), "9"); // no member: its number
    // The full alpha FF is left out, so only the six colour digits remain.
    EXPECT_EQ(ReadableValueText(ArgbColor(0xFF102030)), "102030");
    EXPECT_EQ(ReadableValueText(std::vector<int32_t>{1, 2, 3}), "1, 2, 3");
    // An empty list still has a text, the empty one, unlike the unset optional below, which has
    // none.
    EXPECT_EQ(ReadableValueText(std::vector<int32_t>{}), "");
    EXPECT_EQ(ReadableValueText(std::vector<Posture>{Posture::Hold, Posture::Advance}), "Hold, Advance");
    OrderedMap<std::string, int32_t> costs;
    costs.Add("Clear", 100);
    costs.Add("Rough", 75);
    EXPECT_EQ(ReadableValueText(costs), "Clear: 100, Rough: 75");
    EXPECT_EQ(ReadableValueText(std::optional<int32_t>()), std::nullopt);
    EXPECT_EQ(ReadableValueText(std::optional<int32_t>(4)), "4");
    // A null value pointer gives no text even when its type, here a plain integer, is not
    // optional.
    EXPECT_EQ(ReadableValueText(nullptr, FieldValueTypeOf<int32_t>()), std::nullopt);
}

} // namespace ReadableTypeTextTests
} // namespace Veltor::Common
