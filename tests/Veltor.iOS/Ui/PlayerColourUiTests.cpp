// Each side of a skirmish is drawn in the colour its row took in the lobby,
// whatever its faction: with both seats on the Crimson Order, the player's
// base shows the player's colour and the computer's base the computer's.

#include "LobbyColours.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "ScreenHues.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/Selectable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace PlayerColourUiTests {

using namespace LobbyDriving;
using namespace MatchDriving;
using namespace WindowChecks;
using ScreenHues::PixelsOfHue;

// The screen point of the centre of the participant's headquarters, with
// the view centred on it; none when it has none.
std::optional<Int2Pair> ShowHeadquarters(UiDriver& ui, bool local) {
    std::optional<Int2Pair> cell;
    ui.OnGameThread([&cell, local] {
        SimulationWorld* world = RunningWorld();
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (world == nullptr || presenter == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            SimEntity& entity = *pair.Entity;
            const ParticipantObject* owner = entity.Owner();
            if (owner == nullptr || !owner->Playable() || (owner == world->LocalParticipant()) != local) continue;
            if (entity.Descriptor() == nullptr || entity.Descriptor()->Name() != "crimson-hq") continue;
            presenter->Viewport().CentreOn(entity.CenterPosition());
            const PackedCell centre = world->Map()->CellOfPosition(entity.CenterPosition());
            cell = Int2Pair{centre.X(), centre.Y()};
        }
    });
    if (!cell) return std::nullopt;
    // The pointer rests on the side bar, where it scrolls nothing.
    ui.MovePointer({900, 500});
    ui.Frames(3);
    return ui.CellOnScreen(*cell);
}

TEST(PlayerColourUiTest, TwoSidesOfOneFactionShowTheColoursTheirRowsTookInTheLobby) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Computer", [&ui] {
        ChooseFaction(ui, 0, "Crimson Order");
        ChooseFaction(ui, 1, "Crimson Order");
        SeatVioletAgainstRed(ui);
        if (::testing::Test::HasFatalFailure()) return;
        // The computer's base is drawn only on an explored map in the clear.
        ShowTheWholeMap(ui);
    });
    if (HasFatalFailure()) return;
    // The headquarters rise in their first ticks.
    PlayTicks(ui, 20);

    struct Side {
        bool Local;
        uint32_t Own;
        uint32_t Other;
        const char* Name;
    };
    for (const Side& side : {Side{true, Violet, Red, "player"}, Side{false, Red, Violet, "computer"}}) {
        SCOPED_TRACE(side.Name);
        const std::optional<Int2Pair> centre = ShowHeadquarters(ui, side.Local);
        ASSERT_TRUE(centre.has_value()) << "the side's headquarters stands";
        const UiDriver::Frame frame = ui.Capture(std::string(side.Name) + "-base");
        // A headquarters is three cells of 24 pixels a side, its faces
        // most of it.
        EXPECT_GT(PixelsOfHue(frame, *centre, side.Own), 600) << "its faces show its own colour";
        EXPECT_LT(PixelsOfHue(frame, *centre, side.Other), 20) << "and not the other side's";
    }
}

} // namespace PlayerColourUiTests
} // namespace Veltor::Testing
