// The frontier package's relocations as a player uses them, in a skirmish
// started from the menus against a computer: a ranger, selected, jumps to
// a cell picked after the command bar's Jump button; a beacon, selected,
// opens the group pick with the Group button, whose source area and
// landing area are drawn on the map under the pointer, and the rangers
// standing in the area land together where it was dropped. Each button
// then waits, showing the time left of the cooldown or the charge.

#include "LayoutFit.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "UnitDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationSourceMode.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationTargetMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace FrontierRelocationUiTests {

using Widget = UiDriver::Widget;
using MatchDriving::RunningWorld;
using MatchDriving::SelectedCount;
using MatchDriving::WaitUntil;
using UnitDriving::SelectedAlone;
using UnitDriving::SelectionText;

// Over the side bar: no edge scrolling, no world under the pointer.
constexpr Int2Pair Resting{900, 480};

// What the test sets out on the map, in cells from the player's
// headquarters towards the middle of the map: the beacon, and the column
// of three rangers the group pick takes (the first of them also jumps).
struct Layout {
    Int2Pair Beacon;
    Int2Pair Rangers;
    // Towards the middle on each axis: +1 or -1.
    Int2Pair Towards;
};

// The entity's cell by its ID; none once it is gone or out of the world.
using Cells = std::map<uint32_t, Int2Pair>;

Cells CellsOf(UiDriver& ui, const std::vector<uint32_t>& ids) {
    Cells cells;
    ui.OnGameThread([&cells, &ids] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [id, entity] : world->EntitiesById())
            for (uint32_t wanted : ids)
                if (id == wanted && entity->InWorld() && !entity->IsDead())
                    cells[id] = {entity->Location().X(), entity->Location().Y()};
    });
    return cells;
}

std::string InputModeName(UiDriver& ui) {
    std::string name;
    ui.OnGameThread([&name] {
        if (SimulationWorld* world = RunningWorld(); world != nullptr && world->InputMode() != nullptr)
            name = world->InputMode()->Type().Name();
    });
    return name;
}

// Makes the player's entity of the rules' name at the cell, as production
// would leave it; its ID, or none.
std::optional<uint32_t> Make(UiDriver& ui, std::string_view name, Int2Pair cell) {
    std::optional<uint32_t> id;
    ui.OnGameThread([&id, name, cell] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr || world->LocalParticipant() == nullptr) return;
        ParticipantObject& local = *world->LocalParticipant();
        TypeIndexedSet values;
        values.Add(std::make_shared<Common::LocationInit>(PackedCell(cell.X, cell.Y)));
        values.Add(std::make_shared<OwnerInit>(local));
        values.Add(std::make_shared<Common::FactionInit>(local.FactionName()));
        if (std::shared_ptr<SimEntity> made = world->CreateEntityInWorld(std::string(name), values)) id = made->ID();
    });
    return id;
}

// Beside the player's headquarters, on the side of the map's middle, where
// nothing stands on the cells the test uses: the beacon's 2 by 2, the
// rangers' column, the jump's cell and the group's landing. The starting
// units stand around the headquarters where the match put them, and one
// left under the beacon would take the clicks meant for it.
std::optional<Layout> PlanLayout(UiDriver& ui) {
    std::optional<Layout> layout;
    ui.OnGameThread([&layout] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [id, entity] : world->EntitiesById()) {
            if (entity->Owner() != world->LocalParticipant() || !entity->DescriptorName().ends_with("-hq")) continue;
            const PackedCell hq = entity->Location();
            const IntRect bounds = world->Map()->Bounds();
            const Int2Pair towards{hq.X() < bounds.X + bounds.Width / 2 ? 1 : -1,
                                   hq.Y() < bounds.Y + bounds.Height / 2 ? 1 : -1};
            for (int32_t further = 0; further < 8 && !layout; ++further) {
                const Layout candidate{{hq.X() + (5 + further) * towards.X, hq.Y()},
                                       {hq.X() + (9 + further) * towards.X, hq.Y() + 4 * towards.Y},
                                       towards};
                std::vector<Int2Pair> used;
                for (int32_t dx = 0; dx < 2; ++dx)
                    for (int32_t dy = 0; dy < 2; ++dy)
                        used.push_back({candidate.Beacon.X + dx, candidate.Beacon.Y + dy});
                for (int32_t row = 0; row < 3; ++row) {
                    const Int2Pair ranger{candidate.Rangers.X, candidate.Rangers.Y + row * towards.Y};
                    used.push_back(ranger);
                    // Where the area's rangers land: 5 on, 3 back.
                    used.push_back({ranger.X + 5 * towards.X, ranger.Y - 3 * towards.Y});
                }
                used.push_back({candidate.Rangers.X + 4 * towards.X, candidate.Rangers.Y - 2 * towards.Y});
                if (std::ranges::all_of(used, [world](Int2Pair cell) {
                        return UnitDriving::FreeCell(*world, PackedCell(cell.X, cell.Y));
                    }))
                    layout = candidate;
            }
        }
    });
    return layout;
}

// The view over the cell, moved there through the radar: done once the
// cell shows well inside the view.
void ViewOver(UiDriver& ui, Int2Pair cell) {
    const std::optional<Int2Pair> onRadar = MatchDriving::OnRadar(ui, cell);
    ASSERT_TRUE(onRadar.has_value());
    ui.ClickAt(*onRadar);
    ui.MovePointer(Resting);
    ASSERT_TRUE(WaitUntil(
        ui,
        [&ui, cell] {
            // Left of the side bar, clear of the window's edges.
            const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
            return at && at->X > 120 && at->X < 680 && at->Y > 120 && at->Y < 640;
        },
        10))
        << "the view moves to " << cell.X << "," << cell.Y;
}

// The entity on the cell selected with a click on it, alone. A unit that
// walks over the cell as the click lands takes the click (a computer's
// scout passes the base now and then): the player clicks again once it
// has gone.
void SelectAt(UiDriver& ui, Int2Pair cell, uint32_t id, std::string_view what) {
    for (int32_t attempt = 0; attempt < 4; ++attempt) {
        const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
        ASSERT_TRUE(at.has_value()) << "the " << what << " shows";
        ui.ClickAt(*at);
        ui.MovePointer(Resting);
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return SelectedCount(ui) == 1; }, 30))
            << "a click selects the " << what;
        if (SelectedAlone(ui, id)) return;
        ui.Frames(25);
    }
    FAIL() << "a click on the " << what << " #" << id << " at " << cell.X << "," << cell.Y
           << " selects something else each time: " << SelectionText(ui);
}

// The command bar's button, shown and enabled for what is selected, and
// clicked.
void PressWhenReady(UiDriver& ui, std::string_view id) {
    ASSERT_TRUE(WaitUntil(
        ui,
        [&ui, id] {
            const Widget tree = ui.Tree();
            const Widget* button = tree.Find(id);
            return button != nullptr && button->Shown && !button->Disabled;
        },
        200))
        << id << " is offered for the selection";
    ASSERT_TRUE(ui.Click(id));
}

// How much bluer and greener than red a pixel is: the marks of the
// group pick are blue (its source) and green (a landing).
int32_t Blue(uint32_t argb) { return static_cast<int32_t>(argb & 0xFF) - static_cast<int32_t>((argb >> 16) & 0xFF); }
int32_t Green(uint32_t argb) {
    return static_cast<int32_t>((argb >> 8) & 0xFF) - static_cast<int32_t>((argb >> 16) & 0xFF);
}

uint32_t PixelAtCell(UiDriver& ui, Int2Pair cell, std::string_view frame) {
    const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
    if (!at) return 0;
    return ui.Capture(frame).Pixel(at->X, at->Y);
}

TEST(FrontierRelocationUiTest, APlayerJumpsARangerAndSendsAGroupWithTheCommandBar) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] { LobbyDriving::ToggleOption(ui, "Explored Map"); });
    if (HasFatalFailure()) return;
    ui.MovePointer(Resting);
    ui.Frames(10);

    const std::optional<Layout> layout = PlanLayout(ui);
    ASSERT_TRUE(layout.has_value()) << "the player has a headquarters with clear ground on the side of the middle";
    const std::optional<uint32_t> beacon = Make(ui, "beacon", layout->Beacon);
    ASSERT_TRUE(beacon.has_value()) << "the package has a beacon";
    std::vector<uint32_t> rangers;
    for (int32_t row = 0; row < 3; ++row) {
        const std::optional<uint32_t> ranger =
            Make(ui, "ranger", {layout->Rangers.X, layout->Rangers.Y + row * layout->Towards.Y});
        ASSERT_TRUE(ranger.has_value()) << "the package has a ranger";
        rangers.push_back(*ranger);
    }
    ui.Frames(3);
    ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Rangers));
    // Neither button shows while nothing selected offers it.
    {
        const Widget tree = ui.Tree();
        for (const char* id : {"CELL_RELOCATION", "GROUP_RELOCATION"}) {
            const Widget* button = tree.Find(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->Shown) << id << " with nothing selected";
        }
    }

    // The first ranger jumps: selected, the Jump button, a click of the
    // command button on a cell within its reach.
    {
        SCOPED_TRACE("the ranger's jump");
        const Int2Pair from = CellsOf(ui, {rangers[0]}).at(rangers[0]);
        ASSERT_NO_FATAL_FAILURE(SelectAt(ui, from, rangers[0], "ranger"));
        EXPECT_FALSE(ui.Tree().Find("GROUP_RELOCATION")->Shown) << "a ranger has no group relocation";
        {
            // The command bar's third row stands in the window, clear of the
            // selection panel above it.
            const Widget tree = ui.Tree();
            const Widget* jump = tree.Find("CELL_RELOCATION");
            const Widget* panel = tree.Find("SELECTION_PANEL");
            ASSERT_TRUE(jump != nullptr && panel != nullptr);
            EXPECT_TRUE(LayoutFit::Inside(jump->Bounds, {0, 0, 1024, 768})) << LayoutFit::Describe(*jump);
            EXPECT_FALSE(LayoutFit::Overlap(jump->Bounds, panel->Bounds)) << LayoutFit::Describe(*jump);
        }
        ASSERT_NO_FATAL_FAILURE(PressWhenReady(ui, "CELL_RELOCATION"));
        EXPECT_EQ(WindowChecks::TextOf(ui.Tree(), "CELL_RELOCATION"), "Jump");
        ui.MovePointer(Resting);
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return InputModeName(ui) == "EntityCellTargetMode"; }, 10))
            << "the Jump button opens the cell pick";
        ui.SaveFrame("jump-pick");
        // A second click leaves the pick; a third opens it again.
        ASSERT_TRUE(ui.Click("CELL_RELOCATION"));
        ui.MovePointer(Resting);
        EXPECT_TRUE(WaitUntil(
            ui, [&ui] { return InputModeName(ui) != "EntityCellTargetMode"; }, 10))
            << "the Jump button, clicked again, leaves the cell pick";
        ASSERT_TRUE(ui.Click("CELL_RELOCATION"));
        ui.MovePointer(Resting);
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return InputModeName(ui) == "EntityCellTargetMode"; }, 10));
        const Int2Pair to{from.X + 4 * layout->Towards.X, from.Y - 2 * layout->Towards.Y};
        const std::optional<Int2Pair> at = ui.CellOnScreen(to);
        ASSERT_TRUE(at.has_value());
        bool leftCommands = false;
        ui.OnGameThread([&leftCommands] {
            if (SimulationWorld* world = RunningWorld()) leftCommands = world->GameSettingsSection().LeftButtonCommands;
        });
        if (leftCommands)
            ui.ClickAt(*at);
        else
            ui.SecondaryClickAt(*at);
        ui.MovePointer(Resting);
        EXPECT_TRUE(WaitUntil(
            ui,
            [&] {
                const Cells now = CellsOf(ui, {rangers[0]});
                return now.contains(rangers[0]) && now.at(rangers[0]) == to;
            },
            50))
            << "the ranger lands on the picked cell";
        EXPECT_NE(InputModeName(ui), "EntityCellTargetMode") << "the pick ends with the jump";
        ui.Frames(2);
        const Widget after = ui.Tree();
        const Widget* jump = after.Find("CELL_RELOCATION");
        ASSERT_NE(jump, nullptr);
        EXPECT_TRUE(jump->Shown && jump->Disabled) << "the ranger waits for its cooldown before it jumps again";
        EXPECT_TRUE(jump->Text.has_value() && jump->Text->starts_with("0:"))
            << "the button shows the cooldown's time left: " << jump->Text.value_or("(none)");
        ui.SaveFrame("jumped");
    }

    // The beacon sends the rangers: the Group button, the source area
    // under the pointer, then the landing area.
    {
        SCOPED_TRACE("the beacon's group relocation");
        ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Beacon));
        ASSERT_NO_FATAL_FAILURE(SelectAt(ui, layout->Beacon, *beacon, "beacon"));
        EXPECT_FALSE(ui.Tree().Find("CELL_RELOCATION")->Shown) << "a beacon does not jump";
        ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Rangers));
        // The two other rangers stand in the column; the area's centre is
        // the middle one's cell, a cell of the area beside it is free.
        const Int2Pair centre{layout->Rangers.X, layout->Rangers.Y + layout->Towards.Y};
        const Int2Pair free{centre.X + layout->Towards.X, centre.Y};
        const uint32_t before = PixelAtCell(ui, free, "before-group-pick");
        ASSERT_NO_FATAL_FAILURE(PressWhenReady(ui, "GROUP_RELOCATION"));
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return InputModeName(ui) == "GroupRelocationSourceMode"; }, 10))
            << "the Group button opens the source pick";
        const std::optional<Int2Pair> centreAt = ui.CellOnScreen(centre);
        ASSERT_TRUE(centreAt.has_value());
        ui.MovePointer(*centreAt);
        ui.Frames(3);
        const uint32_t source = PixelAtCell(ui, free, "source-pick");
        EXPECT_GT(Blue(source), Blue(before) + 20)
            << std::hex << "the source area is drawn: " << before << " then " << source;

        const std::vector<uint32_t> group{rangers[1], rangers[2]};
        const Cells start = CellsOf(ui, group);
        ASSERT_EQ(start.size(), 2u);
        ui.ClickAt(*centreAt);
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return InputModeName(ui) == "GroupRelocationTargetMode"; }, 10))
            << "a click on the area opens the destination pick";
        const Int2Pair destination{centre.X + 5 * layout->Towards.X, centre.Y - 3 * layout->Towards.Y};
        const std::optional<Int2Pair> destinationAt = ui.CellOnScreen(destination);
        ASSERT_TRUE(destinationAt.has_value());
        const Int2Pair landingBeside{destination.X + layout->Towards.X, destination.Y};
        const uint32_t ground = PixelAtCell(ui, landingBeside, "before-landing");
        ui.MovePointer(*destinationAt);
        ui.Frames(3);
        const uint32_t landing = PixelAtCell(ui, landingBeside, "landing-pick");
        EXPECT_GT(Green(landing), Green(ground) + 20)
            << std::hex << "the landing area is drawn: " << ground << " then " << landing;
        ui.ClickAt(*destinationAt);
        ui.MovePointer(Resting);
        const Int2Pair offset{destination.X - centre.X, destination.Y - centre.Y};
        EXPECT_TRUE(WaitUntil(
            ui,
            [&] {
                const Cells now = CellsOf(ui, group);
                if (now.size() != group.size()) return false;
                for (const auto& [id, cell] : now) {
                    const Int2Pair was = start.at(id);
                    if (cell.X != was.X + offset.X || cell.Y != was.Y + offset.Y) return false;
                }
                return true;
            },
            60))
            << "the rangers of the area land together, moved as the area was";
        EXPECT_NE(InputModeName(ui), "GroupRelocationTargetMode") << "the pick ends with the relocation";
        ui.Frames(2);
        const Widget after = ui.Tree();
        const Widget* button = after.Find("GROUP_RELOCATION");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->Shown && button->Disabled) << "the beacon charges again";
        EXPECT_TRUE(button->Text == "1:00" || button->Text == "0:59")
            << "the button shows the charge's time left: " << button->Text.value_or("(none)");
        ui.SaveFrame("group-landed");
    }

    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
    ui.SaveFrame("outcome");
}

// The beacon whose ability the open group pick aims with; none without a
// group pick.
std::optional<uint32_t> AimingBeacon(UiDriver& ui) {
    std::optional<uint32_t> id;
    ui.OnGameThread([&id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        if (auto* source = TypeCast<Tesk::GroupRelocationSourceMode>(world->InputMode()))
            id = source->Ability().Entity().ID();
        else if (auto* target = TypeCast<Tesk::GroupRelocationTargetMode>(world->InputMode()))
            id = target->Ability().Entity().ID();
    });
    return id;
}

void DestroyEntity(UiDriver& ui, uint32_t id) {
    ui.OnGameThread([id] {
        if (SimulationWorld* world = RunningWorld())
            for (const auto& [at, entity] : world->EntitiesById())
                if (at == id) entity->Destroy();
    });
}

// A pick stays open on the map while the beacon it aims with is destroyed
// (the other beacon keeps the power charged, so the pick's own timer does
// not end it): the pick closes by itself, and the player's next clicks and
// pointer moves over the map reach a live mode. Both steps of the pick.
TEST(FrontierRelocationUiTest, AGroupPickClosesWhenItsBeaconIsDestroyedAndTheNextClicksAreHarmless) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] { LobbyDriving::ToggleOption(ui, "Explored Map"); });
    if (HasFatalFailure()) return;
    ui.MovePointer(Resting);
    ui.Frames(10);
    const std::optional<Layout> layout = PlanLayout(ui);
    ASSERT_TRUE(layout.has_value());
    const Int2Pair centre{layout->Rangers.X, layout->Rangers.Y + layout->Towards.Y};
    for (int32_t row = 0; row < 3; ++row)
        ASSERT_TRUE(Make(ui, "ranger", {layout->Rangers.X, layout->Rangers.Y + row * layout->Towards.Y}));
    // A spare beacon, out of the way behind the first: it keeps the group
    // power's timer alive once the aiming one is gone.
    const Int2Pair spareCell{layout->Beacon.X, layout->Beacon.Y - 3 * layout->Towards.Y};
    ASSERT_TRUE(Make(ui, "beacon", spareCell).has_value());

    for (const bool secondStep : {false, true}) {
        SCOPED_TRACE(secondStep ? "the destination pick" : "the source pick");
        const std::optional<uint32_t> beacon = Make(ui, "beacon", layout->Beacon);
        ASSERT_TRUE(beacon.has_value());
        ui.Frames(3);
        ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Beacon));
        ASSERT_NO_FATAL_FAILURE(SelectAt(ui, layout->Beacon, *beacon, "beacon"));
        ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Rangers));
        ASSERT_NO_FATAL_FAILURE(PressWhenReady(ui, "GROUP_RELOCATION"));
        ASSERT_TRUE(WaitUntil(
            ui, [&ui] { return InputModeName(ui) == "GroupRelocationSourceMode"; }, 10));
        const std::optional<Int2Pair> centreAt = ui.CellOnScreen(centre);
        ASSERT_TRUE(centreAt.has_value());
        ui.MovePointer(*centreAt);
        ui.Frames(3);
        if (secondStep) {
            ui.ClickAt(*centreAt);
            ASSERT_TRUE(WaitUntil(
                ui, [&ui] { return InputModeName(ui) == "GroupRelocationTargetMode"; }, 10));
        }
        const std::optional<uint32_t> aiming = AimingBeacon(ui);
        ASSERT_TRUE(aiming.has_value());
        DestroyEntity(ui, *aiming);
        EXPECT_TRUE(WaitUntil(
            ui, [&ui] { return !InputModeName(ui).starts_with("GroupRelocation"); }, 10))
            << "the pick closes once its beacon is gone, not " << InputModeName(ui);
        // The click and the moves that used to reach the dead beacon's
        // ability.
        ui.MovePointer({centreAt->X + 40, centreAt->Y + 20});
        ui.ClickAt(*centreAt);
        ui.SecondaryClickAt(*centreAt);
        ui.Frames(5);
        bool running = false;
        ui.OnGameThread([&running] { running = RunningWorld() != nullptr; });
        ASSERT_TRUE(running) << "the match goes on";
        EXPECT_TRUE(CellsOf(ui, {*aiming}).empty()) << "the beacon is gone";
        // Whichever beacon the pick aimed with, one stays for the next round.
        if (*aiming != *beacon) DestroyEntity(ui, *beacon);
        ui.Frames(3);
    }
    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
}

// The production grid's icon whose name ends so, where it is drawn.
std::optional<IntRect> GridIcon(UiDriver& ui, std::string_view suffix) {
    std::optional<IntRect> rect;
    ui.OnGameThread([&rect, suffix] {
        auto* grid = WidgetRoot::Instance().Root().template GetById<Common::IconGridControl>("PRODUCTION_GRID");
        if (grid == nullptr || !grid->IsVisible()) return;
        for (const Common::IconGridIcon& icon : grid->Icons())
            if (std::string_view(icon.Name).ends_with(suffix)) rect = icon.Rect;
    });
    return rect;
}

int32_t QueuedOf(UiDriver& ui, std::string_view kind) {
    int32_t queued = 0;
    ui.OnGameThread([&queued, kind] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::ProductionQueue> pair : world->Components().All<Common::ProductionQueue>()) {
            if (pair.Entity->Owner() != world->LocalParticipant()) continue;
            for (const Common::ProductionItem& item : pair.Component->QueuedItems())
                if (item.Name() == kind) ++queued;
        }
    });
    return queued;
}

// The group power used through the command bar, then five tempests queued
// from the palette while the match plays on to their delivery: the match
// runs on, the pick has closed, and the tempests come out.
TEST(FrontierRelocationUiTest, AGroupRelocationThenFiveQueuedTempestsPlayOnToTheirDelivery) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] {
        // The tempests are the covenant's: the host plays that faction.
        const std::vector<Widget> rows = LobbyDriving::SlotRows(ui);
        ASSERT_FALSE(rows.empty());
        const Widget* faction = rows[0].Find("FACTION");
        ASSERT_NE(faction, nullptr);
        LobbyDriving::ClickOn(ui, *faction);
        ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "FACTION_DROPDOWN_TEMPLATE", "Ember Covenant"));
        ASSERT_TRUE(LobbyDriving::WaitForRows(ui, [](const std::vector<Widget>& r) {
            return !r.empty() && LobbyDriving::ShownText(r[0], "FACTIONNAME").value_or("").starts_with("Ember");
        }));
        LobbyDriving::ToggleOption(ui, "Explored Map");
    });
    if (HasFatalFailure()) return;
    ui.MovePointer(Resting);
    ui.Frames(10);
    const std::optional<Layout> layout = PlanLayout(ui);
    ASSERT_TRUE(layout.has_value());
    const std::optional<uint32_t> beacon = Make(ui, "beacon", layout->Beacon);
    ASSERT_TRUE(beacon.has_value());
    for (int32_t row = 0; row < 3; ++row)
        ASSERT_TRUE(Make(ui, "ranger", {layout->Rangers.X, layout->Rangers.Y + row * layout->Towards.Y}));
    // The factory behind the headquarters, away from the cells in use.
    ASSERT_TRUE(Make(ui, "covenant-factory",
                     {layout->Beacon.X - 5 * layout->Towards.X, layout->Beacon.Y - 5 * layout->Towards.Y}));
    ui.Frames(3);

    ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Beacon));
    ASSERT_NO_FATAL_FAILURE(SelectAt(ui, layout->Beacon, *beacon, "beacon"));
    ASSERT_NO_FATAL_FAILURE(ViewOver(ui, layout->Rangers));
    ASSERT_NO_FATAL_FAILURE(PressWhenReady(ui, "GROUP_RELOCATION"));
    const Int2Pair centre{layout->Rangers.X, layout->Rangers.Y + layout->Towards.Y};
    const std::optional<Int2Pair> centreAt = ui.CellOnScreen(centre);
    ASSERT_TRUE(centreAt.has_value());
    ui.MovePointer(*centreAt);
    ui.Frames(3);
    ui.ClickAt(*centreAt);
    ASSERT_TRUE(WaitUntil(
        ui, [&ui] { return InputModeName(ui) == "GroupRelocationTargetMode"; }, 10));
    const std::optional<Int2Pair> destinationAt =
        ui.CellOnScreen({centre.X + 5 * layout->Towards.X, centre.Y - 3 * layout->Towards.Y});
    ASSERT_TRUE(destinationAt.has_value());
    ui.MovePointer(*destinationAt);
    ui.Frames(3);
    ui.ClickAt(*destinationAt);
    ui.MovePointer(Resting);
    ASSERT_TRUE(WaitUntil(
        ui, [&ui] { return !InputModeName(ui).starts_with("GroupRelocation"); }, 60))
        << "the pick ends with the relocation";

    ASSERT_TRUE(WaitUntil(
        ui, [&ui] { return !ui.Tree().Find("PRODUCTION_TAB_VEHICLES")->Disabled; }, 50));
    ASSERT_TRUE(ui.Click("PRODUCTION_TAB_VEHICLES"));
    std::optional<IntRect> tempest;
    ASSERT_TRUE(WaitUntil(
        ui, [&] { return (tempest = GridIcon(ui, "-tempest")).has_value(); }, 50))
        << "the palette offers the tempest";
    for (int32_t i = 0; i < 5; ++i) {
        ui.ClickAt({tempest->X + tempest->Width / 2, tempest->Y + tempest->Height / 2});
        ui.Frames(2);
    }
    ui.MovePointer(Resting);
    EXPECT_TRUE(WaitUntil(
        ui, [&ui] { return QueuedOf(ui, "covenant-tempest") == 5; }, 20))
        << "five tempests are queued";
    const auto tempests = [&ui] {
        int32_t count = 0;
        ui.OnGameThread([&count] {
            if (SimulationWorld* world = RunningWorld())
                for (const auto& [id, entity] : world->EntitiesById())
                    if (entity->Owner() == world->LocalParticipant() && entity->InWorld() &&
                        entity->DescriptorName() == "covenant-tempest")
                        ++count;
        });
        return count;
    };
    // Past the 18 s in which the first of them came out.
    MatchDriving::PlayTicks(ui, 500);
    EXPECT_GE(tempests(), 1) << "the factory delivers tempests";
    bool running = false;
    ui.OnGameThread([&running] { running = RunningWorld() != nullptr; });
    EXPECT_TRUE(running) << "the match goes on";
    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
}

} // namespace FrontierRelocationUiTests
} // namespace Veltor::Testing
