// What a player's side sees in a skirmish: the radar shows the player's
// own units in its colour and nothing of the enemy it has not seen; the
// world view shows the enemy's far base under the shroud at the start with
// the lobby's Fog of War on, draws it from the start, under the fog, when
// the lobby's Explored Map is ticked too, and in the clear without Fog of
// War.

#include "LobbyColours.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/Selectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace SightUiTests {

using namespace MatchDriving;
using namespace WindowChecks;
using Widget = UiDriver::Widget;

// On the side bar, below the radar, away from the edges that scroll the
// view.
constexpr Int2Pair Rest{900, 500};

int32_t Red(uint32_t argb) { return static_cast<int32_t>((argb >> 16) & 0xFF); }
int32_t Green(uint32_t argb) { return static_cast<int32_t>((argb >> 8) & 0xFF); }
int32_t Blue(uint32_t argb) { return static_cast<int32_t>(argb & 0xFF); }
int32_t Distance(uint32_t a, uint32_t b) {
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}
bool Dark(uint32_t argb) { return Red(argb) < 24 && Green(argb) < 24 && Blue(argb) < 24; }
// Not the grass (green above all) nor the veil: a building's face.
bool Coloured(uint32_t argb) { return !Dark(argb) && (Red(argb) > Green(argb) + 10 || Blue(argb) > Green(argb) + 10); }

struct Seen {
    // Where the radar draws each cell of the local player's selectable
    // units and buildings (the middle of the cell's block), the terrain's
    // colour there and the player's colour.
    std::vector<Int2Pair> OwnOnRadar;
    std::vector<uint32_t> TerrainThere;
    uint32_t OwnColour = 0;
    // The enemy's headquarters: its cell and where the radar draws it.
    std::optional<Int2Pair> EnemyBase;
    std::optional<Int2Pair> EnemyBaseOnRadar;
    bool FogActive = false;
    bool ExploredMap = false;
};

Seen LookAround(UiDriver& ui) {
    Seen seen;
    ui.OnGameThread([&seen] {
        SimulationWorld* world = RunningWorld();
        auto* radar = WidgetRoot::Instance().Root().template GetById<Common::MinimapControl>("RADAR");
        if (world == nullptr || radar == nullptr) return;
        const ParticipantObject* local = world->LocalParticipant();
        if (local == nullptr) return;
        seen.OwnColour = local->Colour().ToArgb();
        if (const SimEntity* own = local->ParticipantEntity())
            if (const VisibilityLayer* layer = own->GetOrDefault<VisibilityLayer>()) {
                seen.FogActive = layer->FogActive();
                seen.ExploredMap = layer->ExploredMapEnabled();
            }
        const int32_t half = static_cast<int32_t>(radar->Scale() / 2);
        const auto onRadar = [&](PackedCell cell) {
            const Int2Pair at = radar->CellToMinimap(cell);
            return Int2Pair{at.X + half, at.Y + half};
        };
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (!entity.InWorld() || entity.Destroyed() || entity.Owner() == nullptr) continue;
            const PackedCell cell = entity.Location();
            if (entity.Owner() == local) {
                seen.OwnOnRadar.push_back(onRadar(cell));
                const MapCoord mc = cell.ToMapCoord(*world->Map());
                seen.TerrainThere.push_back(radar->TexelAt(0, mc.U, mc.V));
            } else if (entity.Owner()->Playable() && entity.Descriptor() != nullptr &&
                       entity.Descriptor()->Name().ends_with("-hq")) {
                seen.EnemyBase = Int2Pair{cell.X(), cell.Y()};
                seen.EnemyBaseOnRadar = onRadar(cell);
            }
        }
    });
    return seen;
}

TEST(SightUiTest, TheRadarShowsTheOwnUnitsAndNotTheUnseenEnemy) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Passive computer");
    if (HasFatalFailure()) return;
    // The radar opens over a few ticks.
    PlayTicks(ui, 10);
    // The pointer rests on the side bar, out of the pictures read below.
    ui.MovePointer(Rest);
    ui.Frames(2);
    const Seen seen = LookAround(ui);
    const UiDriver::Frame frame = ui.Capture("radar");
    ASSERT_FALSE(seen.OwnOnRadar.empty()) << "the player starts with units";
    ASSERT_TRUE(seen.EnemyBaseOnRadar.has_value()) << "the computer starts with a base";
    EXPECT_TRUE(seen.FogActive) << "Fog of War is on by default";
    for (std::size_t i = 0; i < seen.OwnOnRadar.size(); ++i) {
        SCOPED_TRACE(i);
        const uint32_t drawn = frame.Pixel(seen.OwnOnRadar[i].X, seen.OwnOnRadar[i].Y);
        EXPECT_GT(Distance(drawn, seen.TerrainThere[i]), 60) << "the radar shows more than the terrain there";
        EXPECT_LT(Distance(drawn, seen.OwnColour), 40) << "in the player's colour";
    }
    EXPECT_TRUE(Dark(frame.Pixel(seen.EnemyBaseOnRadar->X, seen.EnemyBaseOnRadar->Y)))
        << "the enemy's base is under the radar's shroud";
}

// Whether the box of the headquarters about the screen point lies within
// the world view, left of the side bar.
bool InTheWorldView(Int2Pair point) {
    return point.X >= 30 && point.Y >= 30 && point.X + 30 <= 800 && point.Y + 30 <= 768;
}

// At the first tick the radar takes the view to the enemy's base: under the
// shroud with Fog of War alone; drawn with Explored Map, darkened by the
// fog unless Fog of War is unticked too.
enum class Lobby { FogOfWar, ExploredMap, ExploredMapWithoutFog };

void LookAtTheEnemyBase(Lobby lobby) {
    const bool explored = lobby != Lobby::FogOfWar, fog = lobby != Lobby::ExploredMapWithoutFog;
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Passive computer", [&ui, explored, fog] {
        // The computer's colour is its seat's pick, which may lie near the
        // grass's: violet stands out from the ground, under the fog too.
        LobbyDriving::ChooseColour(ui, 1, "SWATCH_4", 0xFF8246C8u);
        if (::testing::Test::HasFatalFailure()) return;
        if (explored) LobbyDriving::ToggleOption(ui, "Explored Map");
        if (!fog) LobbyDriving::ToggleOption(ui, "Fog of War");
    });
    if (::testing::Test::HasFatalFailure()) return;
    const Seen seen = LookAround(ui);
    ASSERT_TRUE(seen.EnemyBase && seen.EnemyBaseOnRadar);
    EXPECT_EQ(seen.FogActive, fog);
    EXPECT_EQ(seen.ExploredMap, explored);
    int32_t dark = 0, coloured = 0, bright = 0, all = 0;
    // On a loaded machine the view may take a few frames more to come to
    // the base and draw it: an explored map is looked at again until its
    // ground shows (a shrouded one is black throughout). A click that came
    // while the radar was still opening took the view nowhere: the radar is
    // clicked again while the base lies off the world view.
    bool clicked = false;
    for (int32_t look = 0; look < 10; ++look) {
        std::optional<Int2Pair> base = ui.CellOnScreen(*seen.EnemyBase);
        ASSERT_TRUE(base.has_value());
        if (!clicked || !InTheWorldView(*base)) {
            ui.ClickAt(*seen.EnemyBaseOnRadar);
            ui.MovePointer(Rest);
            ui.Frames(3);
            clicked = true;
            base = ui.CellOnScreen(*seen.EnemyBase);
            ASSERT_TRUE(base.has_value());
            if (!InTheWorldView(*base)) continue;
        }
        const UiDriver::Frame frame = ui.Capture("enemy-base");
        // The headquarters covers three cells each way around its cell.
        const IntRect box{base->X - 30, base->Y - 30, 60, 60};
        dark = coloured = bright = 0;
        for (int32_t y = box.Y; y < box.Y + box.Height; ++y)
            for (int32_t x = box.X; x < box.X + box.Width; ++x) {
                const uint32_t pixel = frame.Pixel(x, y);
                dark += Dark(pixel) ? 1 : 0;
                coloured += Coloured(pixel) ? 1 : 0;
                bright += std::max({Red(pixel), Green(pixel), Blue(pixel)}) > 110 ? 1 : 0;
            }
        all = box.Width * box.Height;
        if (!explored || dark < all / 2) break;
        ui.Frames(5);
    }
    ASSERT_GT(all, 0) << "the radar's click takes the view to the enemy's base";
    if (!explored) {
        EXPECT_GT(dark, all * 95 / 100) << "the base is black";
        EXPECT_EQ(coloured, 0);
        return;
    }
    EXPECT_LT(dark, all / 2) << "the ground around the base shows";
    EXPECT_GT(coloured, 100) << "and the base stands on it";
    if (fog) {
        EXPECT_LT(bright, all / 4) << "under the fog";
    } else {
        EXPECT_GT(bright, all / 2) << "in the clear";
    }
}

TEST(SightUiTest, WithFogOfWarTheEnemyBaseIsShroudedAtTheStart) { LookAtTheEnemyBase(Lobby::FogOfWar); }

TEST(SightUiTest, OnAnExploredMapTheEnemyBaseIsDrawnUnderTheFogFromTheStart) { LookAtTheEnemyBase(Lobby::ExploredMap); }

TEST(SightUiTest, OnAnExploredMapWithoutFogTheEnemyBaseIsDrawnInTheClear) {
    LookAtTheEnemyBase(Lobby::ExploredMapWithoutFog);
}

} // namespace SightUiTests
} // namespace Veltor::Testing
