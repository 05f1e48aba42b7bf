/*
 * Enum values are turned into names and back, using a small enum whose members include flags, a
 * negative value and two names for one value. EnumMembers supplies the table of names, and the
 * tests check parsing, listing, formatting and exact-name matching against it.
 */
#include "Veltor.Game/Support/Text/EnumText.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace EnumTextTests {

// Ground, Air and Water are separate bits and can be combined. Surface repeats Ground's value and
// Deep is negative, which sets up the alias and ordering cases.
enum class Layer : int32_t { None = 0, Ground = 1, Air = 2, Water = 4, Deep = -8, Surface = 1 };
// The argument only selects the overload for this enum. The array is static, so the returned span
// stays valid after the call.
std::span<const EnumMember> EnumMembers(Layer) {
    static constexpr EnumMember members[] = {{Layer::None, "None"}, {Layer::Ground, "Ground"},
                                             {Layer::Air, "Air"},   {Layer::Water, "Water"},
                                             {Layer::Deep, "Deep"}, {Layer::Surface, "Surface"}};
    return members;
}

TEST(EnumText, ParseIsCaseSensitiveAndCombinesNames) {
    EXPECT_EQ(EnumParse<Layer>("Air"), Layer::Air);
    // Blanks round each name are ignored and the values are combined: 2 | 4 = 6.
    EXPECT_EQ(EnumParse<Layer>(" Air , Water "), static_cast<Layer>(6));
    EXPECT_THROW(EnumParse<Layer>("air"), ArgumentError);
    EXPECT_THROW(EnumParse<Layer>("Air,"), ArgumentError);
    EXPECT_THROW(EnumParse<Layer>("2"), ArgumentError);
}

TEST(EnumText, TryParseChecksEveryNameFirst) {
    Layer value = Layer::Air;
    EXPECT_TRUE(EnumTryParse("ground,WATER", true, value));
    EXPECT_EQ(value, static_cast<Layer>(5));
    // A failed parse resets the output to None; it keeps neither the old 5 nor a partial result.
    EXPECT_FALSE(EnumTryParse("ground,WATER", false, value));
    EXPECT_EQ(value, Layer::None);
    value = Layer::Air;
    // "Air" is valid, but the empty piece after it refuses the whole text, so the output is None
    // and not Air.
    EXPECT_FALSE(EnumTryParse("Air,,Water", false, value));
    EXPECT_EQ(value, Layer::None);
    EXPECT_FALSE(EnumTryParse("", true, value));
}

// Deep is -8, which is a very large number when read as unsigned, so it comes last.
TEST(EnumText, ValuesAreOrderedAsUnsignedNumbers) {
    // Surface shares Ground's value and keeps its place after it.
    EXPECT_EQ(EnumValues<Layer>(),
              (std::vector<Layer>{Layer::None, Layer::Ground, Layer::Surface, Layer::Air, Layer::Water, Layer::Deep}));
}

TEST(EnumText, FormatsNamesFlagsOrTheNumber) {
    const FieldValueType& type = FieldValueTypeOf<Layer>();
    auto format = [&](Layer v) { return EnumText::FormatBits(type, type.GetEnumBits(&v)); };
    EXPECT_EQ(format(Layer::Ground), "Ground"); // the first member of the value
    // 7 = 1 + 2 + 4. Surface is left out because Ground already covers its bit.
    EXPECT_EQ(format(static_cast<Layer>(7)), "Ground, Air, Water");
    EXPECT_EQ(format(static_cast<Layer>(16)), "16");
    // Deep has the bit for 8 set and -16 does not, so no set of names fits and the signed number
    // is written.
    EXPECT_EQ(format(static_cast<Layer>(-16)), "-16");
}

TEST(EnumText, AnExactNameIsAMembersOwnNameAsWritten) {
    EXPECT_TRUE(IsExactEnumName<Layer>("Air"));
    EXPECT_TRUE(IsExactEnumName<Layer>("Deep"));
    // Surface shares Ground's value, which is written "Ground".
    EXPECT_FALSE(IsExactEnumName<Layer>("Surface"));
    for (std::string_view text : {"air", " Air", "Air ", "2", "Air, Water", ""})
        EXPECT_FALSE(IsExactEnumName<Layer>(text)) << text;
}

} // namespace EnumTextTests
} // namespace Veltor
