// The largest sample map as a player reaches it: chosen in the lobby's map
// chooser, its eight seats filled with the player and seven computer
// players, started, and played for a few seconds of game time, in which
// every side has its base on the 128 x 128 map and the computers set to
// work.

#include "UiDriver/UiDriver.h"
#include "LayoutFit.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace LargeMatchUiTests {

using namespace LobbyDriving;
using namespace MatchDriving;
using Widget = UiDriver::Widget;

constexpr int32_t Seats = 8;

// What the running match holds for each playable side.
struct Side {
    bool Bot = false;
    bool Local = false;
    int32_t Entities = 0;
    // The cells of its entities placed in the world.
    std::set<std::pair<int32_t, int32_t>> Cells;
};

struct MatchState {
    int32_t Frame = -1;
    int32_t MapWidth = 0;
    int32_t MapHeight = 0;
    std::map<std::string, Side> Sides;
};

MatchState ReadMatch(UiDriver& ui) {
    MatchState state;
    ui.OnGameThread([&state] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        state.Frame = world->FrameNumber();
        state.MapWidth = world->Map()->Bounds().Width;
        state.MapHeight = world->Map()->Bounds().Height;
        for (ParticipantObject* participant : world->Participants()) {
            if (!participant->Playable()) continue;
            Side& side = state.Sides[participant->InternalName()];
            side.Bot = participant->IsBot();
            side.Local = world->LocalParticipant() == participant;
        }
        for (const auto& [id, entity] : world->EntitiesById()) {
            if (!entity->InWorld() || entity->Position() == nullptr || entity->Owner() == nullptr) continue;
            auto side = state.Sides.find(entity->Owner()->InternalName());
            if (side == state.Sides.end()) continue;
            ++side->second.Entities;
            const PackedCell cell = world->Map()->CellOfPosition(entity->CenterPosition());
            side->second.Cells.emplace(cell.X(), cell.Y());
        }
    });
    return state;
}

TEST(LargeMatchUiTest, EightSeatsOnTheLargestMapStartFromTheLobbyAndPlay) {
    UiDriver ui(WindowChecks::ForThisTest());
    OpenSkirmishLobby(ui);
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ASSERT_TRUE(ClickText(ui, "TITLE", "Wheel"));
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    ASSERT_TRUE(WaitForRows(ui, [](const std::vector<Widget>& rows) { return rows.size() == Seats; }))
        << "the lobby offers the map's eight seats";
    for (std::size_t row = 1; row < Seats; ++row) ASSERT_NO_FATAL_FAILURE(SeatBot(ui, row));
    ui.MovePointer({1, 1});
    ui.Frames(3);
    {
        const UiDriver::Frame frame = ui.Capture("wheel-lobby");
        EXPECT_EQ(frame.Width, 1024);
        EXPECT_EQ(frame.Height, 768);
        const Widget tree = ui.Tree();
        // The latency's hover region lies over its indicator on purpose.
        EXPECT_GT(LayoutFit::ExpectWindowFits(tree, "LOBBY_PLAYERS", {1024, 768},
                                              {LayoutFit::OverAnySibling("LATENCY_REGION")}),
                  Seats)
            << "the eight seats fit the window";
        const std::vector<Widget> rows = SlotRows(ui);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(Seats));
        for (std::size_t row = 1; row < Seats; ++row)
            EXPECT_EQ(ShownText(rows[row], "SLOT_OPTIONS"), "Computer") << "row " << row;
    }

    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));
    ASSERT_TRUE(WaitForRunningMatch(ui)) << "the match on Wheel runs";
    const MatchState start = ReadMatch(ui);
    // A few seconds of game time.
    PlayTicks(ui, 100);
    const MatchState later = ReadMatch(ui);
    ui.Capture("wheel-match");

    EXPECT_GE(later.Frame, start.Frame + 100);
    EXPECT_GE(later.MapWidth, 128);
    EXPECT_GE(later.MapHeight, 128);
    ASSERT_EQ(later.Sides.size(), static_cast<std::size_t>(Seats));
    int32_t bots = 0;
    int32_t local = 0;
    std::set<std::pair<int32_t, int32_t>> taken;
    for (const auto& [name, side] : later.Sides) {
        SCOPED_TRACE(name);
        bots += side.Bot ? 1 : 0;
        local += side.Local ? 1 : 0;
        EXPECT_GT(side.Entities, 0) << "every side has its base";
        // The sides start apart: no cell is held by two of them.
        for (const auto& cell : side.Cells) EXPECT_TRUE(taken.insert(cell).second);
        // A computer has built or ordered more than it was given.
        if (side.Bot) {
            const auto before = start.Sides.find(name);
            ASSERT_NE(before, start.Sides.end());
            EXPECT_NE(side.Cells, before->second.Cells) << "the computer player set to work";
        }
    }
    EXPECT_EQ(bots, Seats - 1);
    EXPECT_EQ(local, 1) << "the player's own side is at the controls";
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

} // namespace LargeMatchUiTests
} // namespace Veltor::Testing
