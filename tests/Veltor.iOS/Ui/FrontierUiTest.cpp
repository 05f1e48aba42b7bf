// A skirmish of the frontier package played from the main menu against one
// computer player at the default window: the package's faction is the
// player's, a box drag selects the player's units and the secondary button
// orders them, the hauler sent to a crystal field takes crystal from it,
// and when the computer gives up the outcome screen ends the match.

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
#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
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
using UnitDriving::LookAt;
using UnitDriving::NearbyGround;
using UnitDriving::OwnUnit;
using UnitDriving::OwnUnits;
using UnitDriving::RestingPointer;
using UnitDriving::WorldArea;

constexpr uint32_t Green = 0xFF32A046u;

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

// The resource cell nearest the cell, on the whole map; none on a map
// without resources.
std::optional<Int2Pair> NearestResource(UiDriver& ui, Int2Pair from) {
    std::optional<Int2Pair> nearest;
    ui.OnGameThread([&nearest, from] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const auto* field = world->WorldEntity()->GetOrDefault<Common::ResourceField>();
        if (field == nullptr) return;
        const IntRect bounds = world->Map()->Bounds();
        int64_t best = -1;
        for (int32_t y = bounds.Y; y < bounds.Y + bounds.Height; ++y)
            for (int32_t x = bounds.X; x < bounds.X + bounds.Width; ++x) {
                const PackedCell cell(x, y);
                if (!world->Map()->Contains(cell) || !field->GetResource(cell).HasKind()) continue;
                const int64_t dx = x - from.X, dy = y - from.Y;
                if (best < 0 || dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    nearest = Int2Pair{x, y};
                }
            }
    });
    return nearest;
}

// The hauler, selected with a click and sent to the crystal nearest it
// with the secondary button, gathers there: it holds more than it did and
// the field about the cell it was sent to holds less.
void HarvestNearest(UiDriver& ui) {
    SCOPED_TRACE("harvest");
    const std::optional<OwnUnit> hauler = ClickSelect(ui, "hauler");
    ASSERT_TRUE(hauler.has_value());
    const std::optional<Int2Pair> crystal = NearestResource(ui, hauler->Cell);
    ASSERT_TRUE(crystal.has_value()) << "the map has a field to harvest";
    ASSERT_NO_FATAL_FAILURE(LookAt(ui, *crystal));
    const std::optional<Int2Pair> at = ui.CellOnScreen(*crystal);
    ASSERT_TRUE(at.has_value() && WorldArea(ui).Contains(*at)) << "the field is in view";
    const int32_t heldBefore = Cargo(ui, hauler->Id).value_or(0);
    const int64_t fieldBefore = TotalDensity(FieldAround(ui, *crystal, 3));
    ASSERT_GT(fieldBefore, 0);
    ui.SecondaryClickAt(*at);
    ui.MovePointer(RestingPointer);
    ui.SaveFrame("sent-to-harvest");
    EXPECT_TRUE(PlayUntil(
        ui,
        [&] {
            return Cargo(ui, hauler->Id).value_or(0) > heldBefore &&
                   TotalDensity(FieldAround(ui, *crystal, 3)) < fieldBefore;
        },
        1500))
        << "the hauler takes crystal from the field it was sent to (it holds " << Cargo(ui, hauler->Id).value_or(-1)
        << ", held " << heldBefore << ")";
    ui.SaveFrame("harvesting");
}

TEST(FrontierUiTest, APlayerStartsTheFrontierFromTheMenusSeatsAComputerPlaysAndReachesTheOutcome) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] {
        // The computer's colour is drawn at random; a green stands apart
        // from the player's in the frames saved.
        LobbyDriving::ChooseColour(ui, 1, "SWATCH_2", Green);
        if (::testing::Test::HasFatalFailure()) return;
        // Every unit in view and the whole map known, so that the steps
        // below find what they look for wherever the start lies.
        LobbyDriving::ToggleOption(ui, "Explored Map");
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ToggleOption(ui, "Fog of War");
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

    // The computer gives up: the outcome screen says the player won.
    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
    ui.SaveFrame("outcome");
}

} // namespace FrontierUiTest
} // namespace Veltor::Testing
