/*
 * Builds a WorldTextPanel over a scroll area and a label and checks what its constructor does to
 * them. Open puts the briefing, if there is one, into a world rule config, starts the rules, adds
 * the two widgets with a text and an offset the panel would have to change, and constructs the
 * panel last. The tests then read the label's text source and bounds and the scroll offsets.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/WorldTextPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {
namespace WorldTextPanelTests {

using KickDialogTesting::AddChildWidget;

// A label 100 wide (ten characters of the test font) in a scroll area
// scrolled away from its top.
class WorldTextTest : public TextFieldTesting::TextFieldTest {
protected:
    // With nullopt no config is added, which is how a test gets a world without a briefing.
    void Open(std::optional<std::string> text) {
        if (text) {
            auto config = std::make_shared<MissionDataConfig>();
            config->Briefing = *text;
            rules.worldRuleConfigs.push_back(config);
        }
        rules.Start();
        scroll = AddChildWidget<ScrollAreaControl>(*widget, WorldTextPanel::ScrollAreaId, {0, 0, 120, 60});
        label = AddChildWidget<TextLabelControl>(*scroll, WorldTextPanel::TextId, {0, 0, 100, 10});
        label->TextSource = [] { return std::optional<std::string>("layout text"); };
        scroll->TargetOffset = -30;
        scroll->CurrentOffset = -30;
        textPanel = std::make_unique<WorldTextPanel>(*widget, rules.World());
    }

    Testing::RulesWorld rules;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> scroll;
    std::shared_ptr<TextLabelControl> label;
    std::unique_ptr<WorldTextPanel> textPanel;
};

TEST_F(WorldTextTest, ALongTextWrapsAtSpacesAndBreaksAndTheLabelGrowsToIt) {
    // The text holds a backslash and an n, two characters, and the panel turns them into a line
    // break. At ten characters a line, "Hold the ford" (13) breaks after "the".
    Open("Hold the ford\\nuntil the bells");
    EXPECT_EQ(label->TextSource(), "Hold the\nford\nuntil the\nbells");
    EXPECT_EQ(label->Bounds.Height, 40) << "four lines of 10";
    EXPECT_EQ(label->Bounds.Width, 100);
    EXPECT_EQ(scroll->CurrentOffset, 0) << "at the top";
    EXPECT_EQ(scroll->TargetOffset, 0);
}

TEST_F(WorldTextTest, WithoutTheTextTheLabelKeepsItsTextAndHeight) {
    Open(std::nullopt);
    EXPECT_EQ(label->TextSource(), "layout text");
    EXPECT_EQ(label->Bounds.Height, 10);
    EXPECT_EQ(scroll->CurrentOffset, -30);
}

TEST_F(WorldTextTest, AMissingChildIsALookupError) {
    rules.Start();
    EXPECT_THROW(WorldTextPanel(*widget, rules.World()), NullReferenceError);
    // The scroll area alone is not enough: the label inside it is still looked up.
    AddChildWidget<ScrollAreaControl>(*widget, WorldTextPanel::ScrollAreaId, {0, 0, 120, 60});
    EXPECT_THROW(WorldTextPanel(*widget, rules.World()), NullReferenceError);
}

} // namespace WorldTextPanelTests
} // namespace Veltor::Common
