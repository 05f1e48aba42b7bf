/*
 * Checks two steps: a name is turned into one of the known styles, and a style is turned into the
 * keys of widget art. The lookups by name read a small metrics document that the fixture builds
 * into WidgetDefinitionIndex. That index and the selected style are both reached through static
 * calls and outlive a test, so the fixture resets them at its end. The key builders take the style
 * as an argument and are tested without the fixture.
 */
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Mods.Common/UI/StyledNameKeys.h"

#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace StyledNameKeysTests {

// "rebels" have a faction style, "north-side" a side style, "pirates" one
// that is no known style; "allies" have both, and the faction's wins.
class StyledNameKeysTest : public ::testing::Test {
protected:
    StyledNameKeysTest() {
        // The content is a local that ends with the constructor, so the tests rely on the index
        // still giving these values after Build has returned.
        Veltor::Testing::TestLayoutContent content({}, nullptr,
                                                   {{"values.yaml", "Styles:\n"
                                                                    "    FactionStyle-rebels: south\n"
                                                                    "    SideStyle-north-side: north\n"
                                                                    "    FactionStyle-pirates: South\n"
                                                                    "    FactionStyle-allies: north\n"
                                                                    "    SideStyle-allies: south\n"}});
        WidgetDefinitionIndex::Build(content);
        // A style selected by an earlier test would otherwise show in the first expectation on
        // CurrentStyle.
        StyledNameKeys::ResetStyle();
    }
    ~StyledNameKeysTest() override {
        StyledNameKeys::ResetStyle();
        WidgetDefinitionIndex::Reset();
    }
};

TEST_F(StyledNameKeysTest, TheConfiguredStyleOfANameIsKnownOrTheDefault) {
    struct Case {
        const char* name;
        std::string_view style;
    };
    // The value for "pirates" is "South" with a capital. Styles are matched by exact case, so it
    // gives the default, as do a name without an entry and the empty name.
    const Case cases[] = {{"rebels", StyledNameKeys::SouthStyle},    {"north-side", StyledNameKeys::NorthStyle},
                          {"pirates", StyledNameKeys::DefaultStyle}, {"allies", StyledNameKeys::NorthStyle},
                          {"nobody", StyledNameKeys::DefaultStyle},  {"", StyledNameKeys::DefaultStyle}};
    for (const Case& c : cases) {
        EXPECT_EQ(StyledNameKeys::StyleForName(c.name), c.style) << c.name;
        // The second argument forces the default, even for a name with a configured style.
        EXPECT_EQ(StyledNameKeys::StyleFor(c.name, true), StyledNameKeys::DefaultStyle) << c.name;
    }
}

TEST_F(StyledNameKeysTest, SelectingStoresTheStyleUntilReset) {
    EXPECT_EQ(StyledNameKeys::CurrentStyle(), StyledNameKeys::DefaultStyle);
    EXPECT_EQ(StyledNameKeys::SelectFor("rebels", false), StyledNameKeys::SouthStyle);
    EXPECT_EQ(StyledNameKeys::CurrentStyle(), StyledNameKeys::SouthStyle);
    EXPECT_EQ(StyledNameKeys::SelectFor("rebels", true), StyledNameKeys::DefaultStyle) << "forced";
    EXPECT_EQ(StyledNameKeys::SetStyle("north"), StyledNameKeys::NorthStyle);
    // An unknown style is not kept as given: the default is selected and returned in its place.
    EXPECT_EQ(StyledNameKeys::SetStyle("NORTH"), StyledNameKeys::DefaultStyle);
    // A style other than the default has to be selected first, or the last expectation would hold
    // even if ResetStyle did nothing.
    StyledNameKeys::SetStyle("south");
    StyledNameKeys::ResetStyle();
    EXPECT_EQ(StyledNameKeys::CurrentStyle(), StyledNameKeys::DefaultStyle);
}

TEST(StyledNameKeysBuilderTest, EveryBuilderGivesAnUnknownStyleTheDefaultsKey) {
    using K = StyledNameKeys;
    EXPECT_EQ(K::KeyA("south"), "panel-south");
    EXPECT_EQ(K::Compose("north"), "chrome-north");
    EXPECT_EQ(K::KeyC("south", false), "button-south");
    EXPECT_EQ(K::KeyC("south", true), "button-pressed-south");
    EXPECT_EQ(K::KeyD("north"), "scrollbar-north");
    EXPECT_EQ(K::KeyE("common"), "tooltip-common");
    // "South " differs from a known style by its capital and its trailing space, so neither is
    // smoothed away. Comparing with the default's key keeps the test free of the default's
    // spelling.
    for (std::string_view unknown : {std::string_view("desert"), std::string_view(""), std::string_view("South ")}) {
        EXPECT_EQ(K::KeyA(unknown), K::KeyA(K::DefaultStyle));
        EXPECT_EQ(K::Compose(unknown), K::Compose(K::DefaultStyle));
        EXPECT_EQ(K::KeyC(unknown, false), K::KeyC(K::DefaultStyle, false));
        EXPECT_EQ(K::KeyC(unknown, true), K::KeyC(K::DefaultStyle, true));
        EXPECT_EQ(K::KeyD(unknown), K::KeyD(K::DefaultStyle));
        EXPECT_EQ(K::KeyE(unknown), K::KeyE(K::DefaultStyle));
    }
}

} // namespace StyledNameKeysTests
} // namespace Veltor::Common
