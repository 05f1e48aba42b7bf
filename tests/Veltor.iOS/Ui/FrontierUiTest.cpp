// A skirmish of the frontier package played from the main menu against one
// computer player at the default window: the package's faction is the
// player's, a box drag selects the player's units and the secondary button
// orders them, the hauler sent to a crystal field takes crystal from it, a
// ranger jumps to a cell picked through its command button, a striker
// sent at an enemy strikes it, and when the computer gives up the outcome
// screen ends the match.

#include "LayoutFit.h"
#include "LobbyColours.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "UnitDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceCellContent.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace FrontierUiTest {

using MatchDriving::BusySelected;
using MatchDriving::RunningWorld;
using MatchDriving::SelectedCount;
using MatchDriving::WaitUntil;
using UnitDriving::BoxSelect;
using UnitDriving::Clamped;
using UnitDriving::ClickSelect;
using UnitDriving::GiveComputerUnit;
using UnitDriving::GiveUnit;
using UnitDriving::LookAt;
using UnitDriving::NearbyGround;
using UnitDriving::OwnUnit;
using UnitDriving::OwnUnits;
using UnitDriving::RestingPointer;
using UnitDriving::WorldArea;

// Plays ticks until the test holds, at most that many; what a step waits
// for is counted in game time, however fast frames are drawn.
bool PlayUntil(UiDriver& ui, const std::function<bool()>& test, int32_t ticks) {
    for (int32_t played = 0; played <= ticks && ui.Running(); played += 10) {
        if (test()) return true;
        MatchDriving::PlayTicks(ui, 10);
    }
    return test();
}

// What the unit holds in its resource storage; none while it is gone.
std::optional<int32_t> Cargo(UiDriver& ui, uint32_t id) {
    std::optional<int32_t> held;
    ui.OnGameThread([&held, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == id && !entity->IsDead())
                if (const auto* storage = entity->GetOrDefault<Common::ResourceStorage>()) held = storage->Total();
    });
    return held;
}

// The world's resource cells about the cell (the squares of that radius),
// with the resource they hold now.
struct FieldCell {
    Int2Pair Cell;
    int32_t Density = 0;
};

std::vector<FieldCell> FieldAround(UiDriver& ui, Int2Pair centre, int32_t radius) {
    std::vector<FieldCell> cells;
    ui.OnGameThread([&cells, centre, radius] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const auto* field = world->WorldEntity()->GetOrDefault<Common::ResourceField>();
        if (field == nullptr) return;
        for (int32_t y = centre.Y - radius; y <= centre.Y + radius; ++y)
            for (int32_t x = centre.X - radius; x <= centre.X + radius; ++x) {
                const PackedCell cell(x, y);
                if (!world->Map()->Contains(cell)) continue;
                const Common::ResourceCellContent content = field->GetResource(cell);
                if (content.HasKind()) cells.push_back({{x, y}, content.Density});
            }
    });
    return cells;
}

int64_t TotalDensity(const std::vector<FieldCell>& cells) {
    int64_t total = 0;
    for (const FieldCell& cell : cells) total += cell.Density;
    return total;
}

// The resource cell nearest the cell among those that hold the most, on
// the whole map; none on a map without resources. A full cell lasts for
// more than a load: a hauler sent to a cell it empties may stop there.
std::optional<Int2Pair> NearestRichResource(UiDriver& ui, Int2Pair from) {
    std::optional<Int2Pair> nearest;
    ui.OnGameThread([&nearest, from] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const auto* field = world->WorldEntity()->GetOrDefault<Common::ResourceField>();
        if (field == nullptr) return;
        const IntRect bounds = world->Map()->Bounds();
        int32_t most = 0;
        int64_t best = -1;
        for (int32_t y = bounds.Y; y < bounds.Y + bounds.Height; ++y)
            for (int32_t x = bounds.X; x < bounds.X + bounds.Width; ++x) {
                const PackedCell cell(x, y);
                if (!world->Map()->Contains(cell)) continue;
                const Common::ResourceCellContent content = field->GetResource(cell);
                if (!content.HasKind() || content.Density < most) continue;
                const int64_t dx = x - from.X, dy = y - from.Y;
                if (content.Density > most || dx * dx + dy * dy < best) {
                    most = content.Density;
                    best = dx * dx + dy * dy;
                    nearest = Int2Pair{x, y};
                }
            }
    });
    return nearest;
}

// Where the entity stands and its hit points; none once it is gone.
struct Standing {
    Int2Pair Cell;
    int32_t HitPoints = 0;
};

std::optional<Standing> StandingOf(UiDriver& ui, uint32_t id) {
    std::optional<Standing> standing;
    ui.OnGameThread([&standing, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == id && !entity->IsDead() && entity->InWorld()) {
                const auto* health = entity->GetOrDefault<Common::Health>();
                standing = Standing{{entity->Location().X(), entity->Location().Y()},
                                    health != nullptr ? health->HitPoints() : 0};
            }
    });
    return standing;
}

// A new, empty hauler (the starting one may be full, with no refinery yet
// to unload at), selected with a click and sent to rich crystal near it
// with the secondary button, gathers there: by that field it comes to hold
// more than it did, and the field about the cell holds less.
void HarvestNearest(UiDriver& ui) {
    SCOPED_TRACE("harvest");
    std::vector<OwnUnit> haulers = OwnUnits(ui, "hauler");
    ASSERT_TRUE(GiveUnit(ui, "hauler", 5)) << "the package's rules have a hauler";
    std::size_t fresh = 0;
    {
        std::vector<OwnUnit> now = OwnUnits(ui, "hauler");
        std::erase_if(now, [](const OwnUnit& u) { return !u.InWorld; });
        while (fresh < now.size() &&
               std::any_of(haulers.begin(), haulers.end(), [&](const OwnUnit& old) { return old.Id == now[fresh].Id; }))
            ++fresh;
    }
    const std::optional<OwnUnit> hauler = ClickSelect(ui, "hauler", fresh);
    ASSERT_TRUE(hauler.has_value());
    const std::optional<Int2Pair> crystal = NearestRichResource(ui, hauler->Cell);
    ASSERT_TRUE(crystal.has_value()) << "the map has a field to harvest";
    ASSERT_NO_FATAL_FAILURE(LookAt(ui, *crystal));
    const std::optional<Int2Pair> at = ui.CellOnScreen(*crystal);
    ASSERT_TRUE(at.has_value() && WorldArea(ui).Contains(*at)) << "the field is in view";
    int32_t leastHeld = Cargo(ui, hauler->Id).value_or(0);
    const int64_t fieldBefore = TotalDensity(FieldAround(ui, *crystal, 3));
    ASSERT_GT(fieldBefore, 0);
    ui.SecondaryClickAt(*at);
    ui.MovePointer(RestingPointer);
    ui.SaveFrame("sent-to-harvest");
    EXPECT_TRUE(PlayUntil(
        ui,
        [&] {
            const int32_t held = Cargo(ui, hauler->Id).value_or(0);
            const std::optional<Standing> now = StandingOf(ui, hauler->Id);
            const bool byTheField =
                now && std::abs(now->Cell.X - crystal->X) <= 3 && std::abs(now->Cell.Y - crystal->Y) <= 3;
            if (held < leastHeld) leastHeld = held;
            return byTheField && held > leastHeld && TotalDensity(FieldAround(ui, *crystal, 3)) < fieldBefore;
        },
        1500))
        << "the hauler takes crystal from the field it was sent to (it holds " << Cargo(ui, hauler->Id).value_or(-1)
        << ", held " << leastHeld << " at least)";
    ui.SaveFrame("harvesting");
}

// Whether the player has a unit of the kind that holds the component: a
// role the package's rules give that kind.
template <typename Component>
bool OwnUnitHolds(UiDriver& ui, std::string_view kind) {
    bool holds = false;
    ui.OnGameThread([&holds, kind] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [id, entity] : world->EntitiesById())
            if (entity->Owner() == world->LocalParticipant() && entity->DescriptorName().ends_with(kind) &&
                entity->template GetOrDefault<Component>() != nullptr)
                holds = true;
    });
    return holds;
}

// The ranger, selected with a click, jumps to a cell a few cells on that
// the player picks after its command button opened the pick.
void JumpRanger(UiDriver& ui) {
    SCOPED_TRACE("relocation");
    const std::optional<OwnUnit> ranger = ClickSelect(ui, "ranger");
    ASSERT_TRUE(ranger.has_value());
    ASSERT_TRUE(WaitUntil(
        ui,
        [&ui] {
            const UiDriver::Widget tree = ui.Tree();
            const UiDriver::Widget* button = tree.Find("CELL_RELOCATION");
            return button != nullptr && button->Shown && !button->Disabled;
        },
        30))
        << "the selected ranger offers its jump on the command bar";
    // Open ground three cells on, in view.
    std::optional<Int2Pair> target;
    std::optional<Int2Pair> at;
    for (const Int2Pair offset : {Int2Pair{3, 0}, Int2Pair{-3, 0}, Int2Pair{0, 3}, Int2Pair{0, -3}}) {
        const Int2Pair cell{ranger->Cell.X + offset.X, ranger->Cell.Y + offset.Y};
        if (!FieldAround(ui, cell, 0).empty()) continue;
        at = ui.CellOnScreen(cell);
        if (at && WorldArea(ui).Contains(*at)) {
            target = cell;
            break;
        }
    }
    ASSERT_TRUE(target.has_value()) << "open ground beside the ranger";
    ASSERT_TRUE(ui.Click("CELL_RELOCATION"));
    ui.MovePointer(*at);
    ui.Frames(3);
    ui.SaveFrame("jump-picked");
    UnitDriving::CommandClickAt(ui, *at);
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(PlayUntil(
        ui,
        [&] {
            const std::optional<Standing> now = StandingOf(ui, ranger->Id);
            return now && std::abs(now->Cell.X - target->X) <= 1 && std::abs(now->Cell.Y - target->Y) <= 1;
        },
        300))
        << "the ranger jumps to " << target->X << "," << target->Y;
    ui.SaveFrame("jumped");
}

// The striker, selected with a click, is sent at an enemy building beside
// it with the secondary button, and strikes it: it strikes what it reaches
// where it stands, and a building stays where it is put, where a vehicle
// might drive off.
void StrikeAnEnemy(UiDriver& ui) {
    SCOPED_TRACE("strike");
    const std::optional<OwnUnit> striker = ClickSelect(ui, "striker");
    ASSERT_TRUE(striker.has_value());
    const std::optional<uint32_t> enemy = GiveComputerUnit(ui, "generator", {striker->Cell.X + 1, striker->Cell.Y});
    ASSERT_TRUE(enemy.has_value()) << "the computer has a generator beside the striker";
    const std::optional<Standing> before = StandingOf(ui, *enemy);
    ASSERT_TRUE(before.has_value());
    const std::optional<Int2Pair> at = ui.CellOnScreen(before->Cell);
    ASSERT_TRUE(at.has_value() && WorldArea(ui).Contains(*at)) << "the enemy is in view";
    ui.SecondaryClickAt(*at);
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(PlayUntil(
        ui,
        [&] {
            const std::optional<Standing> now = StandingOf(ui, *enemy);
            return !now || now->HitPoints < before->HitPoints;
        },
        300))
        << "the striker strikes the enemy";
    ui.SaveFrame("struck");
}

TEST(FrontierUiTest, APlayerStartsTheFrontierFromTheMenusSeatsAComputerPlaysAndReachesTheOutcome) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] {
        // A green computer stands apart from the player in the frames
        // saved; the whole map shown, so that the steps below find what
        // they look for wherever the start lies.
        LobbyDriving::SeatGreenComputer(ui);
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ShowTheWholeMap(ui);
    });
    if (HasFatalFailure()) return;
    ui.MovePointer(RestingPointer);
    ui.Frames(10);
    {
        std::string faction;
        bool computerSeated = false;
        ui.OnGameThread([&faction, &computerSeated] {
            SimulationWorld* world = RunningWorld();
            if (world == nullptr || world->LocalParticipant() == nullptr) return;
            faction = world->LocalParticipant()->FactionName();
            for (ParticipantObject* participant : world->Participants())
                if (participant != world->LocalParticipant() && participant->Playable() && participant->IsBot())
                    computerSeated = true;
        });
        EXPECT_TRUE(faction == "dominion" || faction == "covenant") << "the package's faction: " << faction;
        EXPECT_TRUE(computerSeated) << "a computer plays the other side";
    }
    ui.SaveFrame("started");
    // The match screen fits the default window.
    LayoutFit::ExpectWindowFits(ui.Tree(), "PARTICIPANT_VIEW", {1024, 768},
                                {LayoutFit::OverAnySibling("TOOLTIP_CONTAINER"),
                                 LayoutFit::OverAnySibling("SIDEBAR_BACKGROUND"),
                                 LayoutFit::OverAnySibling("MATCH_CLOCK_BACKGROUND")});

    // A box around the player's vehicles selects them; the secondary
    // button sends them off.
    {
        std::vector<OwnUnit> mobile;
        for (const OwnUnit& unit : OwnUnits(ui))
            if (unit.InWorld && !unit.Kind.ends_with("-hauler") && !unit.Kind.ends_with("-hq")) mobile.push_back(unit);
        ASSERT_FALSE(mobile.empty()) << "the player starts with vehicles";
        ASSERT_NO_FATAL_FAILURE(LookAt(ui, mobile.back().Cell));
        ASSERT_TRUE(BoxSelect(ui, mobile));
        ASSERT_GT(SelectedCount(ui), 0) << "the box selects the player's vehicles";
        const std::optional<Int2Pair> target = NearbyGround(ui, mobile.back().Cell, 5);
        ASSERT_TRUE(target.has_value());
        ui.SecondaryClickAt(Clamped(WorldArea(ui), *target));
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui, [&ui] { return BusySelected(ui) > 0; }, 50))
            << "the selected vehicles take the order";
        ui.SaveFrame("ordered");
    }

    ASSERT_NO_FATAL_FAILURE(HarvestNearest(ui));
    // The roles of the package's own, with a unit given to the player.
    if (GiveUnit(ui, "ranger", 8) && OwnUnitHolds<Tesk::EntityCellTargetComponent>(ui, "ranger")) {
        ASSERT_NO_FATAL_FAILURE(JumpRanger(ui));
    }
    if (GiveUnit(ui, "striker", 6) && OwnUnitHolds<Tesk::StrikingAttackComponent>(ui, "striker")) {
        ASSERT_NO_FATAL_FAILURE(StrikeAnEnemy(ui));
    }

    // The computer gives up: the outcome screen says the player won.
    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
    ui.SaveFrame("outcome");
}

} // namespace FrontierUiTest
} // namespace Veltor::Testing
