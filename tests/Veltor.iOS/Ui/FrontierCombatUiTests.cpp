// The frontier package's striker played from the menus against a computer:
// with a striker selected, the overload's two buttons show beside the
// command bar and fit the window; the first sends the striker to a cell
// picked in the world, where it overloads, the second overloads another
// where it stands; a third, sent with the command button at an enemy
// building, drives up and strikes it; the outcome screen ends it.

#include "LayoutFit.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "UnitDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"
#include "Veltor.Mods.Tesk/UI/TimedSelfEffectCellMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Testing {
namespace FrontierCombatUiTests {

using Widget = UiDriver::Widget;
using MatchDriving::RunningWorld;
using MatchDriving::WaitUntil;
using UnitDriving::ClickSelect;
using UnitDriving::GiveUnit;
using UnitDriving::NearbyGround;
using UnitDriving::OwnUnit;
using UnitDriving::RestingPointer;

// Where the unit's overload started, once it has: the cell it stood on.
std::optional<Int2Pair> OverloadedOn(UiDriver& ui, uint32_t id) {
    std::optional<Int2Pair> cell;
    ui.OnGameThread([&cell, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById()) {
            if (key != id || !entity->InWorld()) continue;
            const Tesk::TimedSelfEffectComponent* effect = entity->GetOrDefault<Tesk::TimedSelfEffectComponent>();
            if (effect != nullptr && effect->Used()) cell = Int2Pair{entity->Location().X(), entity->Location().Y()};
        }
    });
    return cell;
}

bool IsGone(UiDriver& ui, uint32_t id) {
    bool gone = true;
    ui.OnGameThread([&gone, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == id && entity->InWorld() && !entity->IsDead()) gone = false;
    });
    return gone;
}

// A building of the kind for the first participant other than the local
// one, made the cells apart from the unit (towards the map's middle); its
// id, none when it could not be made.
std::optional<uint32_t> PlaceEnemyBuilding(UiDriver& ui, std::string_view kind, Int2Pair near, int32_t apart) {
    std::optional<uint32_t> id;
    ui.OnGameThread([&id, kind, near, apart] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr || world->LocalParticipant() == nullptr) return;
        ParticipantObject* enemy = nullptr;
        for (ParticipantObject* p : world->Participants())
            if (p != world->LocalParticipant() && p->Playable() && !p->IsNonPlaying() && enemy == nullptr) enemy = p;
        if (enemy == nullptr) return;
        const IntRect bounds = world->Map()->Bounds();
        const int32_t dx = near.X < bounds.X + bounds.Width / 2 ? apart : -apart;
        TypeIndexedSet values;
        values.Add(std::make_shared<Common::LocationInit>(PackedCell(near.X + dx, near.Y)));
        values.Add(std::make_shared<OwnerInit>(*enemy));
        if (std::shared_ptr<SimEntity> made = world->CreateEntityInWorld(std::string(kind), values)) id = made->ID();
    });
    ui.Frames(3);
    return id;
}

int32_t LostBy(UiDriver& ui, uint32_t id) {
    int32_t lost = 0;
    ui.OnGameThread([&lost, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == id)
                if (const Common::Health* health = entity->GetOrDefault<Common::Health>())
                    lost = health->MaxHitPoints() - health->HitPoints();
    });
    return lost;
}

std::optional<Int2Pair> CellOf(UiDriver& ui, uint32_t id) {
    std::optional<Int2Pair> cell;
    ui.OnGameThread([&cell, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == id && entity->InWorld()) cell = Int2Pair{entity->Location().X(), entity->Location().Y()};
    });
    return cell;
}

bool TargetModeOpen(UiDriver& ui) {
    bool open = false;
    ui.OnGameThread([&open] {
        if (SimulationWorld* world = RunningWorld())
            open = TypeCast<Tesk::TimedSelfEffectCellMode>(world->InputMode()) != nullptr;
    });
    return open;
}

// The button shows, enabled, for the selection.
bool Offered(UiDriver& ui, std::string_view id) {
    return WaitUntil(
        ui,
        [&ui, id] {
            const Widget tree = ui.Tree();
            const Widget* button = tree.Find(id);
            return button != nullptr && button->Shown && !button->Disabled;
        },
        30);
}

TEST(FrontierCombatUiTest, APlayerOverloadsAStrikerOnAPickedCellAndAnotherWhereItStands) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    // The whole map in sight, for the enemy building placed below.
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] {
        LobbyDriving::ToggleOption(ui, "Explored Map");
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ToggleOption(ui, "Fog of War");
    });
    if (HasFatalFailure()) return;
    ui.MovePointer(RestingPointer);
    ui.Frames(10);

    // Nothing selected: the overload's buttons are not shown.
    {
        const Widget tree = ui.Tree();
        const Widget* bar = tree.Find("SELF_EFFECT");
        ASSERT_NE(bar, nullptr) << "the match screen holds the overload's buttons";
        EXPECT_FALSE(bar->Shown);
    }

    // Sent to a picked cell: the striker drives there and overloads, and
    // is gone when it bursts.
    ASSERT_TRUE(GiveUnit(ui, "striker", 5));
    {
        const std::optional<OwnUnit> striker = ClickSelect(ui, "striker");
        ASSERT_TRUE(striker.has_value());
        ASSERT_TRUE(Offered(ui, "SELF_EFFECT_AT")) << "a selected striker offers the overload on a cell";
        ASSERT_TRUE(Offered(ui, "SELF_EFFECT"));
        {
            const Widget tree = ui.Tree();
            const Widget* bar = tree.Find("SELF_EFFECT_BAR");
            const Widget* sideBar = tree.Find("SIDEBAR");
            ASSERT_TRUE(bar != nullptr && sideBar != nullptr);
            EXPECT_TRUE(LayoutFit::Inside(bar->Bounds, {0, 0, 1024, 768})) << LayoutFit::Describe(*bar);
            EXPECT_FALSE(LayoutFit::Overlap(bar->Bounds, sideBar->Bounds)) << LayoutFit::Describe(*bar);
            LayoutFit::ExpectFits(*bar, {1024, 768});
            using LayoutFit::OverAnySibling;
            LayoutFit::ExpectWindowFits(tree, "PARTICIPANT_VIEW", {1024, 768},
                                        {OverAnySibling("TOOLTIP_CONTAINER"), OverAnySibling("SIDEBAR_BACKGROUND"),
                                         OverAnySibling("SELECTION_BACKGROUND"),
                                         OverAnySibling("MATCH_CLOCK_BACKGROUND")});
        }
        // A larger window: the buttons keep to the corner beside the side
        // bar.
        LayoutFit::ResizeWindow(ui, {1280, 800});
        ui.Frames(3);
        {
            const Widget tree = ui.Tree();
            const Widget* bar = tree.Find("SELF_EFFECT_BAR");
            const Widget* sideBar = tree.Find("SIDEBAR");
            ASSERT_TRUE(bar != nullptr && sideBar != nullptr);
            EXPECT_TRUE(LayoutFit::Inside(bar->Bounds, {0, 0, 1280, 800})) << LayoutFit::Describe(*bar);
            EXPECT_FALSE(LayoutFit::Overlap(bar->Bounds, sideBar->Bounds)) << LayoutFit::Describe(*bar);
            EXPECT_EQ(bar->Bounds.X + bar->Bounds.Width + 10, sideBar->Bounds.X) << LayoutFit::Describe(*bar);
        }
        LayoutFit::ResizeWindow(ui, {1024, 768});
        ui.Frames(3);
        ui.SaveFrame("striker-selected");
        ASSERT_TRUE(ui.Click("SELF_EFFECT_AT"));
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return TargetModeOpen(ui); }, 10))
            << "the button opens the cell mode";
        const std::optional<Int2Pair> ground = NearbyGround(ui, striker->Cell, 3);
        ASSERT_TRUE(ground.has_value()) << "open ground beside the striker";
        // The command button (the secondary one by default) picks it.
        ui.SecondaryClickAt(*ground);
        ui.MovePointer(RestingPointer);
        EXPECT_FALSE(TargetModeOpen(ui)) << "the pick ends the mode";
        std::optional<Int2Pair> on;
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return (on = OverloadedOn(ui, striker->Id)).has_value(); }, 600))
            << "the striker overloads";
        ASSERT_TRUE(on.has_value());
        EXPECT_TRUE(on->X != striker->Cell.X || on->Y != striker->Cell.Y) << "on the picked cell, not where it stood";
        ui.SaveFrame("overloading-on-cell");
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return IsGone(ui, striker->Id); }, 600))
            << "the burst ends the striker";
    }

    // Set off where it stands.
    ASSERT_TRUE(GiveUnit(ui, "striker", 9));
    {
        const std::optional<OwnUnit> striker = ClickSelect(ui, "striker");
        ASSERT_TRUE(striker.has_value());
        ASSERT_TRUE(Offered(ui, "SELF_EFFECT"));
        ASSERT_TRUE(ui.Click("SELF_EFFECT"));
        ui.MovePointer(RestingPointer);
        std::optional<Int2Pair> on;
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return (on = OverloadedOn(ui, striker->Id)).has_value(); }, 100))
            << "the striker overloads where it stands";
        ASSERT_TRUE(on.has_value());
        EXPECT_EQ(on->X, striker->Cell.X);
        EXPECT_EQ(on->Y, striker->Cell.Y);
        ui.SaveFrame("overloading-in-place");
        // Once it has started, the striker offers the overload no more.
        EXPECT_TRUE(WaitUntil(
            ui,
            [&ui] {
                const Widget tree = ui.Tree();
                const Widget* button = tree.Find("SELF_EFFECT");
                return button != nullptr && (!button->Shown || button->Disabled);
            },
            30));
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return IsGone(ui, striker->Id); }, 600))
            << "the burst ends the striker";
    }

    // Sent with the command button at an enemy building out of its reach,
    // a striker drives up to it and strikes it.
    ASSERT_TRUE(GiveUnit(ui, "striker", 5));
    {
        const std::optional<OwnUnit> striker = ClickSelect(ui, "striker");
        ASSERT_TRUE(striker.has_value());
        const std::optional<uint32_t> target = PlaceEnemyBuilding(ui, "holder", striker->Cell, 4);
        ASSERT_TRUE(target.has_value()) << "an enemy building beside the striker";
        const std::optional<Int2Pair> cell = CellOf(ui, *target);
        ASSERT_TRUE(cell.has_value());
        const std::optional<Int2Pair> at = ui.CellOnScreen(*cell);
        ASSERT_TRUE(at.has_value()) << "the building is in view";
        ui.SecondaryClickAt(UnitDriving::Clamped(UnitDriving::WorldArea(ui), *at));
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return LostBy(ui, *target) > 0; }, 600))
            << "the striker drives up and strikes";
        ui.SaveFrame("striking");
    }

    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
    ui.SaveFrame("outcome");
}

} // namespace FrontierCombatUiTests
} // namespace Veltor::Testing
