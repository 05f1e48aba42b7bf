// The outcome screen of a skirmish won against a computer player: under
// who won, the statistics show a row per player with the player's name and
// numbers, in the view chosen from the drop-down or with a view's key, and
// their texts are drawn readably at both window sizes. The match menu opens
// over them with Escape.

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {
namespace MatchStatsUiTests {

using namespace MatchDriving;
using namespace WindowChecks;
using Widget = UiDriver::Widget;

// Each playing participant's name and the cash its account holds, in the
// decided match's world.
std::map<std::string, int32_t> CashByName(UiDriver& ui) {
    std::map<std::string, int32_t> cash;
    ui.OnGameThread([&cash] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
        if (world == nullptr) return;
        for (ParticipantObject* participant : world->Participants()) {
            if (!participant->Playable() || participant->IsNonCombatant()) continue;
            const Common::ResourceAccount* account = Common::ResourceAccount::Of(participant);
            cash[participant->PlayerName()] = account != nullptr ? account->TotalHeld() : 0;
        }
    });
    return cash;
}

// The shown rows of the statistics list: each a participant's name and the
// texts of the columns (by id) that the view shows.
struct StatsRow {
    std::string Name;
    std::map<std::string, std::string> Columns;
};

// The column's text; empty when the row does not show it.
std::string Column(const StatsRow& row, std::string_view id) {
    const auto found = row.Columns.find(std::string(id));
    return found != row.Columns.end() ? found->second : std::string();
}

std::vector<StatsRow> ShownRows(const Widget& tree) {
    std::vector<StatsRow> rows;
    const Widget* list = tree.Find("PLAYER_STATS_LIST");
    if (list == nullptr || !list->Shown) return rows;
    const std::function<void(const Widget&)> walk = [&](const Widget& w) {
        if (!w.Shown) return;
        for (const Widget& child : w.Children)
            if (child.Id == "PLAYER" && child.Shown && child.Text) {
                StatsRow row{*child.Text, {}};
                for (const Widget& column : w.Children)
                    if (column.Shown && column.Text && column.Id != "PLAYER") row.Columns[column.Id] = *column.Text;
                rows.push_back(std::move(row));
                return;
            }
        for (const Widget& child : w.Children) walk(child);
    };
    walk(*list);
    return rows;
}

std::vector<StatsRow> WaitForRows(UiDriver& ui, std::string_view column, std::size_t count) {
    std::vector<StatsRow> rows;
    for (int32_t frame = 0; frame < 100 && ui.Running(); ++frame) {
        rows = ShownRows(ui.Tree());
        if (rows.size() == count && std::all_of(rows.begin(), rows.end(), [column](const StatsRow& row) {
                return row.Columns.contains(std::string(column));
            }))
            return rows;
        ui.Frames(1);
    }
    ADD_FAILURE() << "the statistics never showed " << count << " rows with " << column;
    ui.SaveFrame("missing-rows");
    return rows;
}

bool IsWholeNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c) != 0; });
}

// Which of the column headers shows.
std::vector<std::string> ShownHeaders(const Widget& tree) {
    std::vector<std::string> shown;
    for (std::string_view id : {"BASIC_HEADERS", "ECONOMY_HEADERS", "PRODUCTION_HEADERS", "SUPPORT_HEADERS",
                                "ACCOUNT_HEADERS", "COMBAT_HEADERS"})
        if (const Widget* header = tree.Find(id); header != nullptr && header->Shown) shown.emplace_back(id);
    return shown;
}

void ChooseView(UiDriver& ui, std::string_view label) {
    ASSERT_TRUE(ui.Click("STATS_DROPDOWN"));
    ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", label));
    ASSERT_TRUE(WaitForText(ui, "STATS_DROPDOWN", label, 50));
}

class MatchStatsUiTest : public ::testing::TestWithParam<Int2Pair> {};

TEST_P(MatchStatsUiTest, TheOutcomeScreenShowsEachPlayersStatisticsInTheChosenView) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = GetParam();
    UiDriver ui(options);
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    WinBySurrender(ui);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 400)) << "the menu opens by itself";
    ASSERT_TRUE(ui.WaitForWidget("STATS_DROPDOWN", 200)) << "the outcome view holds the statistics";
    ui.MovePointer({2, GetParam().Y - 2});
    ui.Frames(3);
    ui.SaveFrame("outcome-with-menu");
    // Out of the menu's way, the outcome and the statistics are the screen.
    ASSERT_TRUE(ui.Click("RESUME"));
    ui.Frames(3);
    {
        const Widget tree = ui.Tree();
        EXPECT_EQ(TextOf(tree, "STATS_DROPDOWN"), "No statistics") << "no view is chosen at first";
        const Widget* list = tree.Find("PLAYER_STATS_LIST");
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->Shown);
    }

    const std::map<std::string, int32_t> cash = CashByName(ui);
    ASSERT_EQ(cash.size(), 2u) << "the player and the computer player";

    // The basic view: a row per player with its counters and the explored
    // share.
    ChooseView(ui, "Basic");
    if (HasFatalFailure()) return;
    std::vector<StatsRow> rows = WaitForRows(ui, "EXPLORED", cash.size());
    for (const StatsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(cash.contains(row.Name));
        for (std::string_view id : {"COUNTER1", "COUNTER2", "COUNTER3", "COUNTER4", "COUNTER5", "COUNTER6", "COUNTER7"})
            EXPECT_TRUE(IsWholeNumber(Column(row, id))) << id << ": " << Column(row, id);
        EXPECT_TRUE(Column(row, "EXPLORED").ends_with("%")) << Column(row, "EXPLORED");
    }
    EXPECT_EQ(ShownHeaders(ui.Tree()), std::vector<std::string>{"BASIC_HEADERS"});

    // Another view from the drop-down changes the columns: the economy
    // shows each account's cash.
    ChooseView(ui, "Economy");
    if (HasFatalFailure()) return;
    rows = WaitForRows(ui, "CASH", cash.size());
    for (const StatsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_TRUE(cash.contains(row.Name));
        EXPECT_EQ(Column(row, "CASH"), "$" + std::to_string(cash.at(row.Name)));
        EXPECT_FALSE(row.Columns.contains("EXPLORED"));
        EXPECT_TRUE(IsWholeNumber(Column(row, "GATHERERS"))) << Column(row, "GATHERERS");
    }
    EXPECT_EQ(ShownHeaders(ui.Tree()), std::vector<std::string>{"ACCOUNT_HEADERS"});
    ui.MovePointer({2, GetParam().Y - 2});
    ui.Frames(3);
    {
        const UiDriver::Frame frame = ui.Capture("economy");
        EXPECT_EQ(frame.Width, GetParam().X);
        const Widget tree = ui.Tree();
        const Widget* stats = tree.Find("MATCH_STATS");
        ASSERT_NE(stats, nullptr);
        const IntRect& b = stats->Bounds;
        EXPECT_TRUE(b.X >= 0 && b.Y >= 0 && b.X + b.Width <= frame.Width && b.Y + b.Height <= frame.Height)
            << "the statistics fit the window";
        // The drop-down, the headers and a name and eight columns per row.
        EXPECT_GE(ExpectReadableTexts(*stats, frame), 1 + 9 + 9 * static_cast<int32_t>(cash.size()));
    }

    // A view's key chooses it too: the combat view's supply column.
    ui.Key(SDLK_F7);
    rows = WaitForRows(ui, "SUPPLY", cash.size());
    EXPECT_EQ(ShownText(ui, "STATS_DROPDOWN"), "Combat");
    for (const StatsRow& row : rows) EXPECT_NE(Column(row, "SUPPLY").find(" / "), std::string::npos);
    // The views of icon strips: a row per player, each with its strip.
    const std::pair<int32_t, std::string_view> stripViews[] = {
        {SDLK_F3, "Army"}, {SDLK_F4, "Production"}, {SDLK_F5, "Support powers"}};
    for (const auto& [key, label] : stripViews) {
        SCOPED_TRACE(label);
        ui.Key(key);
        ASSERT_TRUE(WaitForText(ui, "STATS_DROPDOWN", label, 50));
        ui.Frames(2);
        ui.SaveFrame("strips-" + std::to_string(key - SDLK_F1 + 1));
        const Widget tree = ui.Tree();
        EXPECT_EQ(ShownRows(tree).size(), cash.size());
        const Widget* strip = tree.Find("PLAYER_CONTROL");
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->Shown);
    }
    // The graph views leave the list for the graph.
    ui.Key(SDLK_F8);
    ASSERT_TRUE(WaitForText(ui, "STATS_DROPDOWN", "Income graph", 50));
    {
        const Widget tree = ui.Tree();
        const Widget* graph = tree.Find("INCOME_GRAPH_CONTAINER");
        ASSERT_NE(graph, nullptr);
        EXPECT_TRUE(graph->Shown);
        EXPECT_TRUE(ShownRows(tree).empty());
    }
    ui.MovePointer({2, GetParam().Y - 2});
    ui.Frames(3);
    ui.SaveFrame("income-graph");

    // Escape opens the match menu over the outcome screen, and the match
    // can be left from it.
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 100)) << "Escape opens the menu";
    ui.MovePointer({2, GetParam().Y - 2});
    ui.Frames(3);
    ui.SaveFrame("menu-over-statistics");
    ASSERT_NO_FATAL_FAILURE(LeaveMatch(ui));
    EXPECT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400)) << "back in the lobby";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MatchStatsUiTest, ::testing::Values(Int2Pair{1280, 800}, Int2Pair{1024, 768}),
                         [](const ::testing::TestParamInfo<Int2Pair>& info) {
                             return std::to_string(info.param.X) + "x" + std::to_string(info.param.Y);
                         });

} // namespace MatchStatsUiTests
} // namespace Veltor::Testing
