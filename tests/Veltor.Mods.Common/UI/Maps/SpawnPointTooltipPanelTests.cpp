/*
 * Checks the tooltip of a spawn marker on a map preview: its texts, flag, team line and size, and
 * when it hides. The panel reads the hovered spawn, the occupants and the disabled spawns from the
 * preview when the host's DrawCallback runs, so a test changes those and draws again. Two tests
 * build the panel directly through Make, and the last opens it by hovering, with a window from
 * TooltipWindows and its logic created by name. Expected widths count ten units per character.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Maps/SpawnPointTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/UI/Lobby/LobbyPanelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpawnPointTooltipPanelTests {

using LobbyTesting::LobbyChild;

// Makes the class known to the layout content, so that the name in LogicNames can be turned into
// an object when the window starts its logic.
void RegisterTooltip(TypeRegistry& registry) { registry.Add<SpawnPointTooltipPanel>(); }

// Builds the tooltip template in code: margin 6, a flag at x 4 and 16
// wide, and heights 20 without and 34 with the team line.
void AddTooltipChildren(WidgetNode& tooltip) {
    // The width of 6 is where the margin comes from. The panel has to take it before the first
    // draw, because fitting overwrites the width: after a draw has made it 72, the next one still
    // uses a margin of 6.
    tooltip.Bounds = IntRect(0, 0, 6, 20);
    LobbyChild<TextLabelControl>(tooltip, SpawnPointTooltipPanel::NameLabelId, {0, 0, 0, 10});
    LobbyChild<PictureControl>(tooltip, SpawnPointTooltipPanel::FlagId, {4, 2, 16, 8});
    LobbyChild<TextLabelControl>(tooltip, SpawnPointTooltipPanel::TeamLabelId, {0, 14, 0, 10});
    // These two serve as measures. The tooltip copies the height of one or the other, depending on
    // whether the occupant has a team.
    LobbyChild<WidgetNode>(tooltip, SpawnPointTooltipPanel::SingleLineId, {0, 0, 0, 20});
    LobbyChild<WidgetNode>(tooltip, SpawnPointTooltipPanel::TwoLinesId, {0, 0, 0, 34});
}

// Gives every requested id the same tooltip window, which is enough for a test that opens one kind
// of tooltip.
class TooltipWindows final : public WidgetLoader {
public:
    explicit TooltipWindows(LayoutContent& content) : content_(content) {}
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto window = std::make_shared<ContainerWidget>();
        window->Id = std::string(id);
        AddTooltipChildren(*window);
        window->LogicNames = {"SpawnPointTooltipPanel"};
        if (parent != nullptr) parent->AddChild(window);
        // The content is put into the arguments for InitializeLogic, so this object has to live
        // until that call is done. The children and the logic name are set earlier for the same
        // reason: InitializeLogic creates the panel from them.
        WidgetArgScope scope(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&content_));
        window->InitializeLogic(args);
        return window;
    }

private:
    LayoutContent& content_;
};

class SpawnPointTooltipTest : public LobbyTesting::LobbyPanelTest {
protected:
    void SetUp() override {
        LobbyPanelTest::SetUp();
        const std::vector<std::string> files = {"spawns.ftl"};
        Localization::Shared().Initialize("en", files, spawnTexts);
        preview = LobbyChild<MapPreviewControl>(*panel, "MAP", {0, 0, 100, 100});
        preview->GetOccupants = [this] { return occupants; };
        // The written return type hands out the fixture's own set; without it the lambda would
        // return a copy.
        preview->GetDisabledSpawns = [this]() -> const MapPreviewControl::SpawnSet& { return disabled; };
        preview->HoveredSpawn = 1;
    }

    // Each call replaces the fixture's tooltip but leaves the earlier one attached to the lobby
    // panel, so a test that calls it repeatedly has to remove the old widget. The host is not the
    // tooltip's parent here and serves to trigger the update.
    std::unique_ptr<SpawnPointTooltipPanel> Make(bool showFree) {
        tooltip = std::make_shared<WidgetNode>();
        panel->AddChild(tooltip);
        AddTooltipChildren(*tooltip);
        return std::make_unique<SpawnPointTooltipPanel>(*tooltip, host, preview, showFree);
    }
    template <class T>
    T& Child(std::string_view id) {
        return tooltip->GetByIdOrFail<T>(id);
    }
    std::string NameText() { return Child<TextLabelControl>(SpawnPointTooltipPanel::NameLabelId).TextSource().value(); }

    Veltor::Testing::MemoryFileSystem spawnTexts{{"spawns.ftl", "spawn-tooltip-team = Team { $team }\n"
                                                                "spawn-tooltip-free = Open\n"
                                                                "spawn-tooltip-disabled = Closed\n"}};
    // Declared before tooltipWindows, which keeps a reference to it.
    Veltor::Testing::TestLayoutContent tooltipLayouts{{}, &RegisterTooltip};
    TooltipWindows tooltipWindows{tooltipLayouts};
    TooltipHostControl host;
    std::shared_ptr<MapPreviewControl> preview;
    std::shared_ptr<WidgetNode> tooltip;
    MapPreviewControl::OccupantTable occupants;
    MapPreviewControl::SpawnSet disabled;
};

TEST_F(SpawnPointTooltipTest, AnOccupantShowsNameFlagAndTeamAndTheTooltipFitsTheWiderLine) {
    occupants[1] = {.Name = "Ann", .FactionId = "north", .Team = 2, .SpawnPoint = 1};
    // No faction and team 0, so this occupant has neither flag nor team line, and the second draw
    // must undo both from the first.
    occupants[3] = {.Name = "Bernadette", .Team = 0, .SpawnPoint = 3};
    auto logic = Make(true);
    auto& name = Child<TextLabelControl>(SpawnPointTooltipPanel::NameLabelId);
    auto& flag = Child<PictureControl>(SpawnPointTooltipPanel::FlagId);
    auto& team = Child<TextLabelControl>(SpawnPointTooltipPanel::TeamLabelId);

    host.DrawCallback();
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(NameText(), "Ann");
    EXPECT_TRUE(flag.IsShown());
    EXPECT_EQ(flag.ImageNameSource(), "north");
    EXPECT_EQ(flag.ImageCollectionSource(), std::string(SpawnPointTooltipPanel::FlagCollection));
    EXPECT_EQ(team.TextSource(), "Team 2");
    EXPECT_TRUE(team.IsShown());
    EXPECT_EQ(tooltip->Bounds.Height, 34);
    // The flag ends at 4 + 16 = 20 and the name follows one margin later, at 26.
    EXPECT_EQ(name.Bounds.X, 4 + 16 + 6);
    EXPECT_EQ(name.Bounds.Width, 30);
    // The team line (60) and two margins outgrow the name line (26 + 30 + 6).
    EXPECT_EQ(tooltip->Bounds.Width, 72);
    // The team label spans the whole tooltip, not just the 60 units of its text.
    EXPECT_EQ(team.Bounds.Width, 72);

    // Moving to another marker changes everything without a new tooltip.
    preview->HoveredSpawn = 3;
    host.DrawCallback();
    EXPECT_EQ(NameText(), "Bernadette");
    EXPECT_FALSE(flag.IsShown()) << "no faction, no flag";
    EXPECT_FALSE(team.IsShown());
    EXPECT_EQ(team.TextSource(), "");
    EXPECT_EQ(tooltip->Bounds.Height, 20);
    EXPECT_EQ(name.Bounds.X, 6) << "the name starts at the margin";
    EXPECT_EQ(tooltip->Bounds.Width, 6 + 100 + 6) << "the name alone decides the width";
    EXPECT_EQ(team.Bounds.Width, tooltip->Bounds.Width);

    preview->HoveredSpawn = -1;
    host.DrawCallback();
    EXPECT_FALSE(tooltip->IsShown()) << "no marker under the pointer";
}

TEST_F(SpawnPointTooltipTest, AFreeSpawnShowsItsTextOnlyWhenTheOpenerAsks) {
    disabled = {2};
    struct Case {
        bool showFree;
        int32_t hovered;
        bool shown;
        std::string text;
    };
    for (const Case& c : {Case{true, 1, true, "Open"}, Case{true, 2, true, "Closed"}, Case{false, 1, false, ""}}) {
        SCOPED_TRACE(c.text);
        // Each round first draws an occupant, so a free spawn has to clear the flag and team line,
        // and a hidden tooltip has something to keep. SpawnPoint is left at its default: the key 4
        // alone ties the entry to the marker.
        occupants = {{4, {.Name = "Ann", .FactionId = "north", .Team = 1}}};
        preview->HoveredSpawn = 4;
        auto logic = Make(c.showFree);
        host.DrawCallback();
        // This is 72: "Team 1" takes 60 plus two margins, more than the name line with 26 + 30 + 6
        // = 62.
        const int32_t occupiedWidth = tooltip->Bounds.Width;
        occupants.clear();
        preview->HoveredSpawn = c.hovered;
        host.DrawCallback();
        EXPECT_EQ(tooltip->IsShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(NameText(), c.text);
            EXPECT_FALSE(Child<PictureControl>(SpawnPointTooltipPanel::FlagId).IsShown());
            EXPECT_FALSE(Child<TextLabelControl>(SpawnPointTooltipPanel::TeamLabelId).IsShown());
            EXPECT_EQ(tooltip->Bounds.Height, 20);
            // "Open" gives 6 + 40 + 6 = 52 and "Closed" gives 72, with no room left for the flag
            // of the earlier occupant.
            EXPECT_EQ(tooltip->Bounds.Width, 6 + static_cast<int32_t>(c.text.size()) * 10 + 6);
        } else {
            // The occupants are already cleared, so the name can still be Ann just because a draw
            // that hides the tooltip leaves its labels and width alone.
            EXPECT_EQ(NameText(), "Ann") << "a hidden tooltip keeps what it showed";
            EXPECT_EQ(tooltip->Bounds.Width, occupiedWidth);
        }
        // Takes the widget off the shared lobby panel before the next round adds another. The
        // fixture's pointer keeps it alive until logic, which works on it, is destroyed at the end
        // of the round.
        panel->RemoveChild(tooltip.get());
    }
}

TEST_F(SpawnPointTooltipTest, TheMarkerOpensTheTooltipWithItsPreviewAndFreeSpawnSetting) {
    // The loader has to be in place before the pointer enters, since the host gets its tooltip
    // window through it.
    root.SetLoader(&tooltipWindows);
    auto hostWidget = LobbyChild<TooltipHostControl>(*panel, "TOOLTIPS", {0, 0, 400, 300});
    // With no delay, advancing the clock by 10 is enough to open the tooltip.
    hostWidget->ShowDelayMs = 0;
    preview->TooltipHostWidgetId = "TOOLTIPS";
    // Set before the hover, because the preview hands this setting to the tooltip it opens. It
    // decides the last check, where the spawn has become free.
    preview->ShowUnoccupiedSpawns = false;
    occupants[1] = {.Name = "Ann"};

    preview->MouseEntered();
    clock.Advance(10);
    ASSERT_TRUE(hostWidget->IsShowing());
    WidgetNode* shown = hostWidget->TooltipWidget();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->LogicObjects().size(), 1u);
    hostWidget->DrawCallback();
    EXPECT_EQ(shown->GetByIdOrFail<TextLabelControl>(SpawnPointTooltipPanel::NameLabelId).TextSource(), "Ann");
    occupants.clear();
    hostWidget->DrawCallback();
    EXPECT_FALSE(shown->IsShown()) << "the preview shows no free spawns";
}

} // namespace SpawnPointTooltipPanelTests
} // namespace Veltor::Common
