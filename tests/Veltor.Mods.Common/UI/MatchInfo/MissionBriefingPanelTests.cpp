/*
 * Checks how a MissionBriefingPanel fits the briefing text into its label and which map entry its
 * preview shows. Open starts a world with or without a briefing, lays out the widgets and
 * constructs the panel last, so the tests can compare the layout before and after it.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/MissionBriefingPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace MissionBriefingPanelTests {

using Panel = MissionBriefingPanel;
using KickDialogTesting::AddChildWidget;

// A label 100 wide (ten characters of the test font) in a scroll area.
class BriefingTest : public TextFieldTesting::TextFieldTest {
protected:
    void Open(std::optional<std::string> briefing) {
        if (briefing) {
            auto config = std::make_shared<MissionDataConfig>();
            config->Briefing = *briefing;
            // The config has to be in the list before Start, which builds the world from it.
            rules.worldRuleConfigs.push_back(config);
        }
        rules.Start();
        preview = AddChildWidget<MapPreviewControl>(*widget, Panel::PreviewId);
        scroll = AddChildWidget<ScrollAreaControl>(*widget, Panel::ScrollAreaId, {0, 0, 120, 60});
        label = AddChildWidget<TextLabelControl>(*scroll, Panel::DescriptionId, {0, 0, 100, 10});
        label->TextSource = [] { return std::optional<std::string>("layout text"); };
        // Scrolled away from the top before the panel exists, so that a reset to 0 can be told
        // from an offset nobody touched.
        scroll->TargetOffset = -30;
        scroll->CurrentOffset = -30;
        // The lookup compares with shownId at the time of the call, so a test can switch the entry
        // after the panel is built.
        briefingPanel = std::make_unique<Panel>(
            *widget, [this](std::string_view id) { return id == shownId ? &second : &first; }, rules.World());
    }

    Testing::RulesWorld rules;
    MapCacheEntry first{"first"};
    MapCacheEntry second{"second"};
    std::string shownId = "none";
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<MapPreviewControl> preview;
    std::shared_ptr<ScrollAreaControl> scroll;
    std::shared_ptr<TextLabelControl> label;
    std::unique_ptr<Panel> briefingPanel;
};

TEST_F(BriefingTest, ALongBriefingWrapsIntoLinesAndTheLabelGrowsToThem) {
    // The briefing holds a backslash and an n as two characters, which the panel turns into a line
    // break. Each part is then wrapped at ten characters: "Take the hill" has 13 and splits after
    // "the", "and hold it" has 11 and splits after "hold", and "it until dawn" leaves "dawn" on
    // the fifth line.
    Open("Take the hill\\nand hold it until dawn");
    EXPECT_EQ(label->TextSource(), "Take the\nhill\nand hold\nit until\ndawn");
    EXPECT_EQ(label->Bounds.Height, 50) << "five lines of 10";
    EXPECT_EQ(label->Bounds.Width, 100);
    EXPECT_EQ(scroll->CurrentOffset, 0) << "at the top";
}

TEST_F(BriefingTest, WithoutABriefingTheLabelAndTheScrollAreaStayAsLaidOut) {
    Open(std::nullopt);
    EXPECT_EQ(label->TextSource(), "layout text");
    EXPECT_EQ(label->Bounds.Height, 10);
    EXPECT_EQ(scroll->CurrentOffset, -30);
}

TEST_F(BriefingTest, ThePreviewFollowsTheMapCacheAtEveryCall) {
    Open(std::nullopt);
    const std::string mapId = rules.World().Map()->Uid.value_or("");
    EXPECT_EQ(preview->GetMap(), &first);
    // Only the fixture's string changes here; the panel and the preview are not touched.
    shownId = mapId;
    EXPECT_EQ(preview->GetMap(), &second) << "the changed entry at the next call";
}

} // namespace MissionBriefingPanelTests
} // namespace Veltor::Common
