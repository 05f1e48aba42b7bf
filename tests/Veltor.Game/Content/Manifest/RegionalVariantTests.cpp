/*
 * Checks how an edition setting and a system language tag combine into one of two editions.
 * Normalize reduces a setting to one of three values, Resolve uses the tag to turn the automatic
 * value into an edition, and the label and difference checks build on that choice. The tag-shape
 * helpers are tested at their length and character limits.
 */
#include "Veltor.Game/Content/Manifest/RegionalVariant.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace RegionalVariantTests {

using RV = RegionalVariant;

TEST(RegionalVariant, NormalizeReadsTheTwoEditionsInAnySpelling) {
    EXPECT_EQ(RV::Normalize("  ZH_cn \t"), RV::LanguageVariant);
    EXPECT_EQ(RV::Normalize("GLOBAL"), RV::GeneralVariant);
    // A bare "zh" is a language tag but not an edition name, so as a setting it falls back to
    // automatic.
    for (std::optional<std::string_view> other :
         {std::optional<std::string_view>(), std::optional<std::string_view>(""),
          std::optional<std::string_view>("auto"), std::optional<std::string_view>("zh")})
        EXPECT_EQ(RV::Normalize(other), RV::Automatic);
    EXPECT_EQ(RV::Values, (std::array<std::string_view, 3>{RV::Automatic, RV::LanguageVariant, RV::GeneralVariant}));
}

TEST(RegionalVariant, AutomaticFollowsTheSystemLanguage) {
    struct Case {
        std::optional<std::string_view> tag;
        std::string_view expected;
    };
    // The whole tag must be well formed before its first part counts: "zh-toolongpart" starts with
    // zh, but its second part has 11 letters, so the general edition is expected.
    const Case cases[] = {
        {"zh_TW", RV::LanguageVariant},
        {" ZH ", RV::LanguageVariant},
        {"zh-Hant-TW", RV::LanguageVariant},
        {"en-US", RV::GeneralVariant},
        {"zhx", RV::GeneralVariant},
        {"abcdefghi", RV::GeneralVariant},
        {"zh--CN", RV::GeneralVariant},
        {"zh-", RV::GeneralVariant},
        {"", RV::GeneralVariant},
        {std::nullopt, RV::GeneralVariant},
        {"zh-toolongpart", RV::GeneralVariant},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RV::Resolve(RV::Automatic, c.tag), c.expected) << c.tag.value_or("(none)");
        // An unknown setting must give the same result as the automatic one.
        EXPECT_EQ(RV::Resolve("whatever", c.tag), c.expected);
    }
    // An explicit edition ignores the system language.
    EXPECT_EQ(RV::Resolve("global", "zh-CN"), RV::GeneralVariant);
    EXPECT_EQ(RV::Resolve("zh-cn", "en"), RV::LanguageVariant);
}

TEST(RegionalVariant, LabelsAndDifferences) {
    EXPECT_EQ(RV::Label("zh-CN", "en"), RV::LanguageVariantLabel);
    EXPECT_EQ(RV::Label("global", "zh"), RV::GeneralVariantLabel);
    EXPECT_EQ(RV::Label(std::nullopt, "zh"), RV::AutomaticLanguageLabel);
    EXPECT_EQ(RV::Label("auto", "de"), RV::AutomaticGeneralLabel);

    EXPECT_FALSE(RV::AutomaticDiffers("zh", "auto", "zh-CN"));
    // The automatic edition for the first tag is set against what the setting gives under the
    // third: zh gives the language edition, auto under en the general one, so they differ.
    EXPECT_TRUE(RV::AutomaticDiffers("zh", "auto", "en"));
    EXPECT_TRUE(RV::AutomaticDiffers("en", "zh-CN", "en"));
    EXPECT_FALSE(RV::AutomaticDiffers("en", "global", "zh"));
}

TEST(RegionalVariant, LanguageTagShape) {
    // The first part takes 2 to 8 letters, later parts 1 to 8 letters or digits.
    for (const char* good : {"en", "zh-Hans-CN", "abcdefgh", "de-1996", "en-x-y"})
        EXPECT_TRUE(IsLanguageTag(good)) << good;
    for (const char* bad : {"", "e", "x-y", "e1", "abcdefghi", "en-", "en--us", "en-abcdefghi", "en-\xc3\xa9", "-en"})
        EXPECT_FALSE(IsLanguageTag(bad)) << bad;
    EXPECT_TRUE(IsAsciiLetters("abcXYZ"));
    EXPECT_TRUE(IsAsciiLetters(""));
    EXPECT_FALSE(IsAsciiLetters("ab1"));
    // '@' and '[' sit directly before 'A' and after 'Z' in ASCII.
    EXPECT_FALSE(IsAsciiLetter('@'));
    EXPECT_FALSE(IsAsciiLetter('['));
}

} // namespace RegionalVariantTests
} // namespace Veltor
