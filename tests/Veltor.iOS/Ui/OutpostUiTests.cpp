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
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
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

// Over the side bar: no edge scrolling, no world under the pointer.
constexpr Int2Pair RestingPointer{900, 500};
constexpr uint32_t Green = 0xFF32A046u;

// One of the local player's units as the world holds it now.
struct OwnUnit {
    uint32_t Id = 0;
    Int2Pair Cell;
    // False while it is carried, say.
    bool InWorld = false;
    bool Idle = true;
};

// The local player's selectable units whose kind's name ends with the
// kind (the factions' units are named <faction>-<kind>); every one for an
// empty kind.
std::vector<OwnUnit> OwnUnits(UiDriver& ui, std::string_view kind = {}) {
    std::vector<OwnUnit> units;
    ui.OnGameThread([&units, kind] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (entity.Owner() != world->LocalParticipant() || entity.IsDead() || entity.Destroyed()) continue;
            if (!kind.empty() && (entity.Descriptor() == nullptr || !entity.Descriptor()->Name().ends_with(kind)))
                continue;
            const PackedCell cell = entity.Location();
            units.push_back({entity.ID(), {cell.X(), cell.Y()}, entity.InWorld(), entity.IsIdle()});
        }
    });
    return units;
}

// The part of the world view a click reaches: left of the side bar and
// above the selection bar, away from the window's edges.
IntRect WorldArea(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const Widget* sideBar = tree.Find("SIDEBAR");
    const Widget* bar = tree.Find("SELECTION_BAR");
    const int32_t right = sideBar != nullptr && sideBar->Shown ? sideBar->Bounds.X : 1024;
    const int32_t bottom = bar != nullptr && bar->Shown ? bar->Bounds.Y : 768;
    return {40, 40, std::max(0, right - 80), std::max(0, bottom - 80)};
}

Int2Pair Clamped(const IntRect& area, Int2Pair point) {
    return {std::clamp(point.X, area.X, area.X + area.Width), std::clamp(point.Y, area.Y, area.Y + area.Height)};
}

Int2Pair Centre(const IntRect& r) { return {r.X + r.Width / 2, r.Y + r.Height / 2}; }

// The view moved onto the cell through the radar.
void LookAt(UiDriver& ui, Int2Pair cell) {
    const std::optional<Int2Pair> onRadar = MatchDriving::OnRadar(ui, cell);
    ASSERT_TRUE(onRadar.has_value());
    ui.ClickAt(*onRadar);
    ui.MovePointer(RestingPointer);
    ui.Frames(3);
}

// A box dragged around the units' cells on the screen; false when none of
// them shows.
bool BoxSelect(UiDriver& ui, const std::vector<OwnUnit>& units) {
    std::optional<IntRect> box;
    for (const OwnUnit& unit : units) {
        const std::optional<Int2Pair> at = ui.CellOnScreen(unit.Cell);
        if (!at) continue;
        const IntRect around{at->X - 30, at->Y - 30, 60, 60};
        if (!box) {
            box = around;
            continue;
        }
        const int32_t right = std::max(box->X + box->Width, around.X + around.Width);
        const int32_t bottom = std::max(box->Y + box->Height, around.Y + around.Height);
        box->X = std::min(box->X, around.X);
        box->Y = std::min(box->Y, around.Y);
        box->Width = right - box->X;
        box->Height = bottom - box->Y;
    }
    if (!box) return false;
    const IntRect area = WorldArea(ui);
    ui.Drag(Clamped(area, {box->X, box->Y}), Clamped(area, {box->X + box->Width, box->Y + box->Height}));
    ui.MovePointer(RestingPointer);
    ui.Frames(3);
    return true;
}

// The first (or a later) own unit of the kind in the world selected with a
// click on it, the view brought there first.
std::optional<OwnUnit> ClickSelect(UiDriver& ui, std::string_view kind, std::size_t which = 0) {
    std::vector<OwnUnit> units = OwnUnits(ui, kind);
    std::erase_if(units, [](const OwnUnit& u) { return !u.InWorld; });
    const auto shown = which < units.size() ? units.begin() + static_cast<std::ptrdiff_t>(which) : units.end();
    if (shown == units.end()) {
        ADD_FAILURE() << "the player has a " << kind;
        return std::nullopt;
    }
    LookAt(ui, shown->Cell);
    const std::optional<Int2Pair> at = ui.CellOnScreen(shown->Cell);
    if (!at) return std::nullopt;
    ui.ClickAt(Clamped(WorldArea(ui), *at));
    ui.MovePointer(RestingPointer);
    if (!WaitUntil(
            ui, [&ui] { return SelectedCount(ui) == 1; }, 30)) {
        ADD_FAILURE() << "a click at " << at->X << "," << at->Y << " selects the " << kind << " (" << SelectedCount(ui)
                      << " selected)";
        ui.SaveFrame("not-selected-" + std::string(kind));
        return std::nullopt;
    }
    return *shown;
}

// Where a cell about that far from the unit's shows, in the map and in
// the part of the view a click reaches, for orders; the nearest such
// distance first (the start may lie by the map's edge).
std::optional<Int2Pair> NearbyGround(UiDriver& ui, Int2Pair cell, int32_t away) {
    const IntRect area = WorldArea(ui);
    std::vector<Int2Pair> offsets;
    for (int32_t d = away; d >= 2; --d)
        for (const Int2Pair direction : {Int2Pair{1, 0}, Int2Pair{0, 1}, Int2Pair{-1, 0}, Int2Pair{0, -1},
                                         Int2Pair{1, 1}, Int2Pair{-1, 1}, Int2Pair{1, -1}, Int2Pair{-1, -1}})
            offsets.push_back({direction.X * d, direction.Y * d});
    for (const Int2Pair offset : offsets) {
        const Int2Pair target{cell.X + offset.X, cell.Y + offset.Y};
        bool inMap = false;
        ui.OnGameThread([&inMap, target] {
            if (SimulationWorld* world = RunningWorld()) inMap = world->Map()->Contains(PackedCell(target.X, target.Y));
        });
        const std::optional<Int2Pair> at = ui.CellOnScreen(target);
        if (inMap && at && area.Contains(*at)) return at;
    }
    return std::nullopt;
}

bool IsCarried(UiDriver& ui, uint32_t id) {
    for (const OwnUnit& unit : OwnUnits(ui))
        if (unit.Id == id) return !unit.InWorld;
    return false;
}

// The player's unit of the kind (its faction's own, else the one both
// factions build), made beside the headquarters
// (the cells apart given, towards the map's middle), as production would
// leave it; false when the package's rules have no such unit.
bool GiveUnit(UiDriver& ui, std::string_view kind, int32_t apart) {
    bool made = false;
    ui.OnGameThread([&made, kind, apart] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr || world->LocalParticipant() == nullptr) return;
        ParticipantObject* local = world->LocalParticipant();
        const ReadOnlyLookup* rules = world->EntityDescriptors();
        if (rules == nullptr) return;
        // The faction's own, or the one both factions build.
        std::string name = local->FactionName() + "-" + std::string(kind);
        if (!rules->ContainsKey(name)) name = std::string(kind);
        if (!rules->ContainsKey(name)) return;
        std::optional<PackedCell> hq;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>())
            if (pair.Entity->Owner() == local && pair.Entity->DescriptorName().ends_with("-hq"))
                hq = pair.Entity->Location();
        if (!hq) return;
        const IntRect bounds = world->Map()->Bounds();
        const int32_t dx = hq->X() < bounds.X + bounds.Width / 2 ? apart : -apart;
        const int32_t dy = hq->Y() < bounds.Y + bounds.Height / 2 ? 3 : -3;
        // A cell no other entity stands on, so that a click there finds this
        // unit alone: the nearest such one to the wanted cell.
        std::set<std::pair<int32_t, int32_t>> taken;
        for (const auto& [id, entity] : world->EntitiesById())
            if (entity->InWorld() && entity->Position() != nullptr)
                taken.insert({entity->Location().X(), entity->Location().Y()});
        std::optional<PackedCell> cell;
        for (int32_t ring = 0; ring < 6 && !cell; ++ring)
            for (int32_t oy = -ring; oy <= ring && !cell; ++oy)
                for (int32_t ox = -ring; ox <= ring && !cell; ++ox) {
                    if (std::max(std::abs(ox), std::abs(oy)) != ring) continue;
                    const PackedCell at(hq->X() + dx + ox, hq->Y() + dy + oy);
                    if (world->Map()->Contains(at) && !taken.contains({at.X(), at.Y()})) cell = at;
                }
        if (!cell) return;
        TypeIndexedSet values;
        values.Add(std::make_shared<Common::LocationInit>(*cell));
        values.Add(std::make_shared<OwnerInit>(*local));
        values.Add(std::make_shared<Common::FactionInit>(local->FactionName()));
        made = world->CreateEntityInWorld(name, values) != nullptr;
    });
    ui.Frames(3);
    return made;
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
        // The computer's colour is drawn at random; a green stands apart
        // from the player's.
        LobbyDriving::ChooseColour(ui, 1, "SWATCH_2", Green);
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ToggleOption(ui, "Explored Map");
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ToggleOption(ui, "Fog of War");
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

} // namespace OutpostUiTests
} // namespace Veltor::Testing
