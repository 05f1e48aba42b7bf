// A skirmish of the outpost package played from the main menu against one
// computer player: the match screen holds the second game's selection bar
// and item bar, which fit the window beside the side bar and the chat; a
// box drag selects the player's units, a group button of the selection bar
// stores and recalls them, the secondary button orders them, the item bar
// grows and shrinks, and its items order the selection and open the menu;
// units of the package's own roles, given to the player where its rules
// hold them, are carried, flown and deployed; the outcome screen ends it.

#include "LayoutFit.h"
#include "LobbyColours.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UnitDriving.h"
#include "UiDriver/UiDriver.h"
#include "UnitDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {
namespace OutpostUiTests {

using Widget = UiDriver::Widget;
using MatchDriving::BusySelected;
using MatchDriving::RunningWorld;
using MatchDriving::SelectedCount;
using MatchDriving::WaitUntil;
using UnitDriving::BoxSelect;
using UnitDriving::Centre;
using UnitDriving::Clamped;
using UnitDriving::ClickSelect;
using UnitDriving::GiveUnit;
using UnitDriving::LookAt;
using UnitDriving::NearbyGround;
using UnitDriving::OwnUnit;
using UnitDriving::OwnUnits;
using UnitDriving::RestingPointer;
using UnitDriving::WorldArea;

bool IsCarried(UiDriver& ui, uint32_t id) {
    for (const OwnUnit& unit : OwnUnits(ui))
        if (unit.Id == id) return !unit.InWorld;
    return false;
}

// The player's passengers of the kind board the transport of the kind:
// selected with a box, ordered onto the transport with the secondary
// button; they leave the world, carried.
void LoadTransport(UiDriver& ui, std::string_view transport, std::string_view passenger) {
    SCOPED_TRACE(std::string(passenger) + " into " + std::string(transport));
    const std::vector<OwnUnit> carriers = OwnUnits(ui, transport);
    std::vector<OwnUnit> riders = OwnUnits(ui, passenger);
    std::erase_if(riders, [](const OwnUnit& unit) { return !unit.InWorld; });
    ASSERT_FALSE(carriers.empty()) << "the player has a " << transport;
    ASSERT_FALSE(riders.empty()) << "the player has a " << passenger << " on the ground";
    riders.resize(1);
    ASSERT_NO_FATAL_FAILURE(LookAt(ui, riders[0].Cell));
    ASSERT_TRUE(BoxSelect(ui, riders));
    ASSERT_GT(SelectedCount(ui), 0);
    const std::optional<Int2Pair> at = ui.CellOnScreen(carriers[0].Cell);
    ASSERT_TRUE(at.has_value()) << "the transport is in view";
    ui.SecondaryClickAt(Clamped(WorldArea(ui), *at));
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui, [&] { return IsCarried(ui, riders[0].Id); }, 1500))
        << "the " << passenger << " boards the " << transport;
    ui.SaveFrame("loaded");
}

// The transport, selected, unloads at a secondary click on itself: its
// passengers stand in the world again.
void UnloadTransport(UiDriver& ui, std::string_view transport, std::string_view passenger) {
    SCOPED_TRACE(std::string("unload ") + std::string(transport));
    std::vector<uint32_t> carried;
    for (const OwnUnit& unit : OwnUnits(ui, passenger))
        if (!unit.InWorld) carried.push_back(unit.Id);
    ASSERT_FALSE(carried.empty()) << "the " << transport << " carries a " << passenger;
    const std::optional<OwnUnit> carrier = ClickSelect(ui, transport);
    ASSERT_TRUE(carrier.has_value());
    const std::optional<Int2Pair> at = ui.CellOnScreen(carrier->Cell);
    ASSERT_TRUE(at.has_value());
    ui.SecondaryClickAt(Clamped(WorldArea(ui), *at));
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui, [&] { return !IsCarried(ui, carried[0]); }, 1500))
        << "the " << passenger << " leaves the " << transport;
    ui.SaveFrame("unloaded");
}

// The aircraft, selected, is ordered away with the secondary button and
// takes the order (it takes off and flies).
void OrderAircraft(UiDriver& ui, std::string_view aircraft) {
    SCOPED_TRACE(aircraft);
    const std::optional<OwnUnit> plane = ClickSelect(ui, aircraft);
    ASSERT_TRUE(plane.has_value());
    const std::optional<Int2Pair> target = NearbyGround(ui, plane->Cell, 6);
    ASSERT_TRUE(target.has_value()) << "open ground beside the " << aircraft;
    ui.SecondaryClickAt(*target);
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui, [&ui] { return BusySelected(ui) > 0; }, 100))
        << "the " << aircraft << " takes the order";
    ui.SaveFrame("flying");
}

// The deployable unit, selected, deploys with the deploy button (the
// command bar's or the item bar's): it holds its deployed flag, or has
// become its deployed form (another entity).
bool HoldsFlag(UiDriver& ui, uint32_t id, std::string_view flag) {
    bool held = false;
    ui.OnGameThread([&held, id, flag] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == id) {
                const int32_t* level = entity->FlagLevels().Find(std::string(flag));
                held = level != nullptr && *level > 0;
            }
    });
    return held;
}

void DeployUnit(UiDriver& ui, std::string_view unit, std::string_view deployedFlag, std::string_view button,
                std::size_t which) {
    SCOPED_TRACE(std::string(unit) + " with " + std::string(button));
    const std::optional<OwnUnit> chosen = ClickSelect(ui, unit, which);
    ASSERT_TRUE(chosen.has_value());
    ASSERT_TRUE(WaitUntil(
        ui,
        [&ui, button] {
            const Widget tree = ui.Tree();
            const Widget* shown = tree.Find(button);
            return shown != nullptr && shown->Shown && !shown->Disabled;
        },
        30))
        << "the selected " << unit << " can deploy";
    ASSERT_TRUE(ui.Click(button));
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui,
        [&] {
            for (const OwnUnit& own : OwnUnits(ui, unit))
                if (own.Id == chosen->Id) return HoldsFlag(ui, own.Id, deployedFlag);
            return true;
        },
        200))
        << "the " << unit << " deploys";
    ui.SaveFrame("deployed");
}

// The match screen fits the window: the bars lie inside it and beside the
// side bar, the clock and each other.
void ExpectMatchScreenFits(UiDriver& ui, std::string_view name, Int2Pair window = {1024, 768}) {
    SCOPED_TRACE(name);
    ui.Frames(3);
    const Widget tree = ui.Tree();
    using LayoutFit::OverAnySibling;
    LayoutFit::ExpectWindowFits(tree, "PARTICIPANT_VIEW", window,
                                {OverAnySibling("TOOLTIP_CONTAINER"), OverAnySibling("SIDEBAR_BACKGROUND"),
                                 OverAnySibling("SELECTION_BACKGROUND"), OverAnySibling("MATCH_CLOCK_BACKGROUND")});
    const Widget* chat = tree.Find("CHAT_PANEL");
    const Widget* itemBar = tree.Find("ITEM_BAR");
    const Widget* selectionBar = tree.Find("SELECTION_BAR");
    ASSERT_TRUE(chat != nullptr && itemBar != nullptr && selectionBar != nullptr);
    EXPECT_TRUE(itemBar->Shown && selectionBar->Shown);
    EXPECT_FALSE(LayoutFit::Overlap(chat->Bounds, itemBar->Bounds)) << LayoutFit::Describe(*itemBar);
    EXPECT_FALSE(LayoutFit::Overlap(chat->Bounds, selectionBar->Bounds)) << LayoutFit::Describe(*selectionBar);
    ui.SaveFrame(std::string("fit-") + std::string(name));
}

TEST(OutpostUiTest, APlayerStartsTheOutpostFromTheMenusPlaysItsUnitsAndReachesTheOutcome) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "outpost";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] {
        LobbyDriving::SeatGreenComputer(ui);
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ShowTheWholeMap(ui);
    });
    if (HasFatalFailure()) return;
    ui.MovePointer(RestingPointer);
    ui.Frames(10);
    {
        SimulationWorld* world = nullptr;
        std::string faction;
        ui.OnGameThread([&world, &faction] {
            world = RunningWorld();
            if (world != nullptr && world->LocalParticipant() != nullptr)
                faction = world->LocalParticipant()->FactionName();
        });
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(faction == "vanguard" || faction == "syndicate") << "the package's faction: " << faction;
    }
    // The bars show their texts, and fit.
    {
        const Widget tree = ui.Tree();
        EXPECT_EQ(WindowChecks::TextOf(tree, "SELECT_ALL"), "All");
        EXPECT_EQ(WindowChecks::TextOf(tree, "GROUP_1"), "1");
        const Widget* stop = tree.Find("stop");
        ASSERT_NE(stop, nullptr);
        EXPECT_TRUE(stop->Shown) << "the item bar shows its stop item";
    }
    ExpectMatchScreenFits(ui, "small item bar");

    // A box around the player's units selects them.
    const std::vector<OwnUnit> units = OwnUnits(ui);
    ASSERT_FALSE(units.empty()) << "the player starts with units";
    std::vector<OwnUnit> mobile;
    for (const OwnUnit& unit : units)
        if (unit.InWorld) mobile.push_back(unit);
    ASSERT_NO_FATAL_FAILURE(LookAt(ui, mobile.back().Cell));
    ASSERT_TRUE(BoxSelect(ui, mobile));
    const int32_t selected = SelectedCount(ui);
    ASSERT_GT(selected, 0) << "the box selects the player's units";
    ui.SaveFrame("selected");

    // Ctrl and the first group button store the selection; a click on open
    // ground drops it, the button alone brings it back.
    {
        const std::optional<Widget> group = ui.WaitForWidget("GROUP_1");
        ASSERT_TRUE(group.has_value());
        ui.ClickAt(Centre(group->Bounds), KMOD_LCTRL);
        ui.Frames(3);
        const std::optional<Int2Pair> open = NearbyGround(ui, mobile.back().Cell, 8);
        ASSERT_TRUE(open.has_value());
        ui.ClickAt(*open);
        ui.MovePointer(RestingPointer);
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return SelectedCount(ui) == 0; }, 30))
            << "a click on open ground selects nothing";
        ui.Frames(2);
        {
            const Widget tree = ui.Tree();
            for (const char* item : {"stop", "scatter", "deploy"}) {
                const Widget* button = tree.Find(item);
                ASSERT_NE(button, nullptr) << item;
                EXPECT_TRUE(button->Disabled) << "the " << item << " item has nothing selected to order";
            }
            const Widget* menu = tree.Find("menu");
            ASSERT_NE(menu, nullptr);
            EXPECT_FALSE(menu->Disabled) << "the menu item opens the menu at any time";
        }
        // In edit mode every item can be tapped, ordering or not.
        ASSERT_TRUE(ui.Click("ITEM_BAR_SIZE"));
        ASSERT_TRUE(ui.Click("ITEM_BAR_EDIT"));
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui,
            [&ui] {
                const Widget tree = ui.Tree();
                const Widget* stop = tree.Find("stop");
                return stop != nullptr && stop->Shown && !stop->Disabled;
            },
            30))
            << "the stop item is enabled in edit mode";
        ASSERT_TRUE(ui.Click("ITEM_BAR_EDIT"));
        ASSERT_TRUE(ui.Click("ITEM_BAR_SIZE"));
        ui.MovePointer(RestingPointer);
        ui.Frames(2);
        EXPECT_TRUE(ui.Tree().Find("stop")->Disabled) << "out of edit mode the stop item follows the selection again";
        ui.ClickAt(Centre(group->Bounds));
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return SelectedCount(ui) == selected; }, 30))
            << "the group button recalls the stored group";
    }

    // The secondary button orders the selection there.
    {
        const std::optional<Int2Pair> target = NearbyGround(ui, mobile.back().Cell, 5);
        ASSERT_TRUE(target.has_value());
        ui.SecondaryClickAt(*target);
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui, [&ui] { return BusySelected(ui) > 0; }, 50))
            << "the selected units take the order";
        ui.SaveFrame("ordered");
        // The item bar's stop item stops them, as the command bar's does.
        {
            const Widget tree = ui.Tree();
            const Widget* stop = tree.Find("stop");
            ASSERT_TRUE(stop != nullptr && !stop->Disabled) << "the selection can be stopped";
        }
        ASSERT_TRUE(ui.Click("stop"));
        ui.MovePointer(RestingPointer);
        // Well before the walk there would end (some 30 frames on).
        EXPECT_TRUE(WaitUntil(
            ui, [&ui] { return BusySelected(ui) == 0; }, 12))
            << "the stop item stops the selected units";
    }

    // The item bar's menu item opens the match menu, as the menu button
    // does; the menu's resume button closes it.
    {
        ASSERT_TRUE(ui.Click("menu"));
        ASSERT_TRUE(ui.WaitForWidget("RESUME", 50)) << "the menu item opens the match menu";
        ASSERT_TRUE(ui.Click("RESUME"));
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui, [&ui] { return ui.Tree().Find("RESUME") == nullptr; }, 30))
            << "the match menu closes";
    }

    // The item bar's size button makes it large, with its edit button, and
    // back small; it fits either way.
    {
        ASSERT_TRUE(ui.Click("ITEM_BAR_SIZE"));
        ui.MovePointer(RestingPointer);
        ASSERT_TRUE(ui.WaitForWidget("ITEM_BAR_EDIT").has_value()) << "the large bar offers its edit button";
        ExpectMatchScreenFits(ui, "large item bar");
        // A larger window: the bars follow it.
        LayoutFit::ResizeWindow(ui, {1280, 800});
        ExpectMatchScreenFits(ui, "large item bar at 1280x800", {1280, 800});
        LayoutFit::ResizeWindow(ui, {1024, 768});
        ExpectMatchScreenFits(ui, "large item bar resized back");
        ASSERT_TRUE(ui.Click("ITEM_BAR_SIZE"));
        ui.MovePointer(RestingPointer);
        EXPECT_TRUE(WaitUntil(
            ui,
            [&ui] {
                const Widget tree = ui.Tree();
                const Widget* edit = tree.Find("ITEM_BAR_EDIT");
                return edit == nullptr || !edit->Shown;
            },
            30))
            << "the small bar has no edit button";
    }

    // The package's own roles, each with a unit the player is given where
    // the rules have it: a trooper boards the transport, which sets it
    // down again; the aircraft flies; a siege unit deploys with the command
    // bar and another with the item bar.
    if (GiveUnit(ui, "carryall", 6) && GiveUnit(ui, "trooper", 9)) {
        ASSERT_NO_FATAL_FAILURE(LoadTransport(ui, "carryall", "trooper"));
        ASSERT_NO_FATAL_FAILURE(UnloadTransport(ui, "carryall", "trooper"));
    }
    if (GiveUnit(ui, "hawk", 12)) {
        ASSERT_NO_FATAL_FAILURE(OrderAircraft(ui, "hawk"));
    }
    if (GiveUnit(ui, "crawler", 4) && GiveUnit(ui, "crawler", 8)) {
        ASSERT_NO_FATAL_FAILURE(DeployUnit(ui, "crawler", "planted", "DEPLOY", 0));
        ASSERT_NO_FATAL_FAILURE(DeployUnit(ui, "crawler", "planted", "deploy", 1));
    }

    // The computer gives up: the outcome screen says the player won.
    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
    ui.SaveFrame("outcome");
}

// The carryall alone, as a player steers it: a secondary click on open
// ground moves it, a trooper sent onto it boards, and a secondary click on
// the carryall itself sets the trooper down again.
TEST(OutpostUiTest, ACarryallAloneIsMovedLoadedAndUnloadedByHand) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "outpost";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] { LobbyDriving::ShowTheWholeMap(ui); });
    if (HasFatalFailure()) return;
    ui.MovePointer(RestingPointer);
    ui.Frames(10);
    ASSERT_TRUE(GiveUnit(ui, "carryall", 6));
    ASSERT_TRUE(GiveUnit(ui, "trooper", 9));
    const std::optional<OwnUnit> carryall = ClickSelect(ui, "carryall");
    ASSERT_TRUE(carryall.has_value());
    ASSERT_EQ(SelectedCount(ui), 1) << "the carryall alone";
    const std::optional<Int2Pair> ground = NearbyGround(ui, carryall->Cell, 4);
    ASSERT_TRUE(ground.has_value()) << "open ground beside the carryall";
    ui.SecondaryClickAt(*ground);
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui,
        [&] {
            for (const OwnUnit& unit : OwnUnits(ui, "carryall"))
                if (unit.Id == carryall->Id)
                    return unit.Idle && (unit.Cell.X != carryall->Cell.X || unit.Cell.Y != carryall->Cell.Y);
            return false;
        },
        400))
        << "the carryall drives to the clicked ground and stops there";
    ui.SaveFrame("carryall-moved");
    // The trooper alone, clicked, then sent onto the carryall.
    const std::optional<OwnUnit> trooper = ClickSelect(ui, "trooper");
    ASSERT_TRUE(trooper.has_value());
    ASSERT_EQ(SelectedCount(ui), 1) << "the trooper alone";
    const std::vector<OwnUnit> carriers = OwnUnits(ui, "carryall");
    ASSERT_FALSE(carriers.empty());
    const std::optional<Int2Pair> at = ui.CellOnScreen(carriers[0].Cell);
    ASSERT_TRUE(at.has_value());
    ui.SecondaryClickAt(Clamped(WorldArea(ui), *at));
    ui.MovePointer(RestingPointer);
    ASSERT_TRUE(WaitUntil(
        ui, [&] { return IsCarried(ui, trooper->Id); }, 1500))
        << "the trooper boards the carryall";
    ASSERT_NO_FATAL_FAILURE(UnloadTransport(ui, "carryall", "trooper"));
}

} // namespace OutpostUiTests
} // namespace Veltor::Testing
