// An order armed by its key or its command-bar button, as a player gives
// it: the armed mode shows its own cursor over the map, the button that
// gives it is the one the settings make the command button (the tooltip
// says which), the order lands with a marker of its own kind, the units
// fight what they meet on the way, and Escape leaves the armed mode rather
// than opening the match menu.

#include "MatchDriving.h"
#include "PointerDriving.h"
#include "UiDriver/UiDriver.h"
#include "UnitDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/DelayedEffect.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace ArmedOrderUiTests {

using namespace MatchDriving;
using namespace UnitDriving;
using PointerDriving::CursorOver;
using WindowChecks::ForThisTest;

bool AttackMoveArmed(UiDriver& ui) {
    bool armed = false;
    ui.OnGameThread([&armed] {
        if (SimulationWorld* world = RunningWorld())
            armed = TypeCast<Common::AttackMoveInputMode>(world->InputMode()) != nullptr;
    });
    return armed;
}

// The markers of the image shown on the cell now.
int32_t MarkersOn(UiDriver& ui, Int2Pair cell, std::string_view image) {
    int32_t markers = 0;
    ui.OnGameThread([&markers, cell, image] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const std::unique_ptr<WorldEffect>& effect : world->Effects())
            if (const auto* marker = dynamic_cast<const Common::DelayedEffect*>(effect.get())) {
                const PackedCell at = world->Map()->CellOfPosition(marker->Position());
                if (at.X() == cell.X && at.Y() == cell.Y && marker->Animation().Image() == image) ++markers;
            }
    });
    return markers;
}

// The hit points of the entity, or none once it is gone.
std::optional<int32_t> HitPointsOf(UiDriver& ui, uint32_t id) {
    std::optional<int32_t> points;
    ui.OnGameThread([&points, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const SimEntity* found = world->EntitiesById().Find(id);
        if (found == nullptr || !found->InWorld() || found->IsDead()) return;
        if (const auto* health = found->GetOrDefault<Common::Health>()) points = health->HitPoints();
    });
    return points;
}

// The kind of one of the player's armed starting vehicles (the faction's
// scout or skimmer).
std::string ArmedKind(UiDriver& ui) {
    for (const OwnUnit& unit : OwnUnits(ui))
        if (unit.InWorld && !unit.Kind.ends_with("-hauler") && !unit.Kind.ends_with("-hq")) return unit.Kind;
    return "scout";
}

// Any shown text of the tree that holds the part.
bool ShowsText(const UiDriver::Widget& widget, std::string_view part) {
    if (widget.Shown && widget.Text && widget.Text->find(part) != std::string::npos) return true;
    for (const UiDriver::Widget& child : widget.Children)
        if (ShowsText(child, part)) return true;
    return false;
}

TEST(ArmedOrderUiTest, AnAttackMoveShowsItsCursorAndMarkerFightsOnTheWayAndEscapeLeavesIt) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Passive computer");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui.WaitForWidget("ATTACK_MOVE"));
    const IntRect area = WorldArea(ui);

    const std::string armed = ArmedKind(ui);
    const std::optional<OwnUnit> scout = ClickSelect(ui, armed);
    ASSERT_TRUE(scout.has_value());
    LookAt(ui, scout->Cell);

    // By key: the mode is armed and shows its own cursor over the ground.
    ui.Key(SDLK_a);
    ui.Frames(2);
    ASSERT_TRUE(AttackMoveArmed(ui)) << "A arms the attack-move";
    std::optional<Int2Pair> groundAt = NearbyGround(ui, scout->Cell, 6);
    ASSERT_TRUE(groundAt.has_value());
    EXPECT_EQ(CursorOver(ui, *groundAt, "attack-move"), "attack-move");

    // Escape leaves it, and does not open the match menu; a second Escape
    // then opens the menu as ever.
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    EXPECT_FALSE(AttackMoveArmed(ui)) << "Escape leaves the armed mode";
    EXPECT_EQ(ui.Tree().Find("MATCH_MENU"), nullptr) << "the match menu stays shut";
    EXPECT_EQ(SelectedCount(ui), 1) << "the selection stays";
    EXPECT_NE(CursorOver(ui, *groundAt), std::optional<std::string>("attack-move"));

    // By the button: its tooltip names the command button, and the order
    // goes with that button. An enemy hauler (it does not shoot back) stands
    // on the way.
    const Widget button = *ui.WaitForWidget("ATTACK_MOVE");
    ui.MovePointer({button.Bounds.X + button.Bounds.Width / 2, button.Bounds.Y + button.Bounds.Height / 2});
    EXPECT_TRUE(WaitUntil(
        ui, [&ui] { return ShowsText(ui.Tree(), "right-click"); }, 120))
        << "the tooltip names the right button";
    ASSERT_TRUE(ui.Click("ATTACK_MOVE"));
    ui.Frames(2);
    ASSERT_TRUE(AttackMoveArmed(ui)) << "the button arms the attack-move";

    const std::optional<OwnUnit> now = [&]() -> std::optional<OwnUnit> {
        for (const OwnUnit& unit : OwnUnits(ui, armed))
            if (unit.Id == scout->Id) return unit;
        return std::nullopt;
    }();
    ASSERT_TRUE(now.has_value());
    LookAt(ui, now->Cell);
    // Far ground in view, towards the map's middle, and the hauler halfway.
    std::optional<Int2Pair> targetCell;
    ui.OnGameThread([&targetCell, from = now->Cell] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const IntRect bounds = world->Map()->Bounds();
        const int32_t dx = from.X < bounds.X + bounds.Width / 2 ? 1 : -1;
        const int32_t dy = from.Y < bounds.Y + bounds.Height / 2 ? 1 : -1;
        for (int32_t d = 9; d >= 5 && !targetCell; --d) {
            const PackedCell cell(from.X + dx * d, from.Y + dy * (d / 2));
            if (FreeCell(*world, cell)) targetCell = Int2Pair{cell.X(), cell.Y()};
        }
    });
    ASSERT_TRUE(targetCell.has_value()) << "open ground ahead of the scout";
    const Int2Pair halfway{(now->Cell.X + targetCell->X) / 2, (now->Cell.Y + targetCell->Y) / 2};
    const std::optional<uint32_t> hauler = GiveComputerUnit(ui, "hauler", halfway);
    ASSERT_TRUE(hauler.has_value()) << "an enemy hauler on the way";
    const std::optional<int32_t> full = HitPointsOf(ui, *hauler);
    ASSERT_TRUE(full.has_value());

    const std::optional<Int2Pair> targetAt = ui.CellOnScreen(*targetCell);
    ASSERT_TRUE(targetAt && area.Contains(*targetAt)) << "the target ground is in view";
    EXPECT_EQ(CursorOver(ui, *targetAt, "attack-move"), "attack-move");
    ASSERT_EQ(MarkersOn(ui, *targetCell, "attack-marker"), 0);
    ui.SecondaryClickAt(*targetAt);
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui, [&] { return MarkersOn(ui, *targetCell, "attack-marker") == 1; }, 20))
        << "the attack-move's own marker where it lands";
    EXPECT_EQ(MarkersOn(ui, *targetCell, "order-marker"), 0) << "not a plain move's marker";
    EXPECT_FALSE(AttackMoveArmed(ui)) << "the order given, the mode ends";
    EXPECT_EQ(SelectedCount(ui), 1) << "the selection stays";
    ui.SaveFrame("attack-move-marker");

    // The scout fights the hauler it meets on the way.
    bool hit = false;
    for (int32_t round = 0; round < 60 && !hit; ++round) {
        PlayTicks(ui, 10);
        const std::optional<int32_t> left = HitPointsOf(ui, *hauler);
        hit = !left || *left < *full;
    }
    EXPECT_TRUE(hit) << "the attack-move engages the enemy on its way";
}

TEST(ArmedOrderUiTest, WithSwappedButtonsTheArmedOrderTakesThePrimaryClick) {
    // The settings' command button is the primary one.
    UiDriver ui(ForThisTest({"Game.SwapMouseButtons=true"}));
    StartSkirmish(ui, "Passive computer");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui.WaitForWidget("ATTACK_MOVE"));
    const std::string armed = ArmedKind(ui);
    const std::optional<OwnUnit> scout = ClickSelect(ui, armed);
    ASSERT_TRUE(scout.has_value());

    const Widget button = *ui.WaitForWidget("ATTACK_MOVE");
    ui.MovePointer({button.Bounds.X + button.Bounds.Width / 2, button.Bounds.Y + button.Bounds.Height / 2});
    EXPECT_TRUE(WaitUntil(
        ui, [&ui] { return ShowsText(ui.Tree(), "left-click"); }, 120))
        << "the tooltip names the left button";
    // The view on the scout first: a click on the radar with the command
    // button would give the armed order there.
    LookAt(ui, scout->Cell);
    // The button is pressed with the interface's own (left) button.
    ASSERT_TRUE(ui.Click("ATTACK_MOVE"));
    ui.Frames(2);
    ASSERT_TRUE(AttackMoveArmed(ui));
    const std::optional<Int2Pair> groundAt = NearbyGround(ui, scout->Cell, 5);
    ASSERT_TRUE(groundAt.has_value());
    EXPECT_EQ(CursorOver(ui, *groundAt, "attack-move"), "attack-move");
    ui.ClickAt(*groundAt);
    ui.MovePointer(RestingPointer);
    ui.Frames(3);
    EXPECT_FALSE(AttackMoveArmed(ui)) << "the primary click gives the order";
    EXPECT_TRUE(WaitUntil(
        ui, [&ui] { return BusySelected(ui) > 0; }, 30))
        << "the scout is on its way";
}

} // namespace ArmedOrderUiTests
} // namespace Veltor::Testing
