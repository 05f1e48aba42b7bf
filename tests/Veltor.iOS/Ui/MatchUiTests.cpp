// A skirmish played from the main menu against one computer player: the
// match screen shows the player's side bar, clock and command bar with
// readable texts; a box drag selects the player's starting units and the
// secondary button orders them; Escape opens the match menu, and leaving
// through it goes back to the lobby and so to the main menu. Once the enemy has nothing left
// the outcome view says who won and the menu opens by itself. Each match's
// replay plays back in step with its recorded hashes to the world the
// player left. Enter opens the chat line, a line typed there shows in the
// chat, and its /surrender gives the match up.

#include "MatchDriving.h"
#include "PointerDriving.h"
#include "UiDriver/UiDriver.h"
#include "LobbyDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/InputModes/PlacementInputMode.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {
namespace MatchUiTests {

namespace fs = std::filesystem;
using namespace MatchDriving;
using namespace WindowChecks;
using Widget = UiDriver::Widget;

// The shown widget's text is a message drawn inside it.
void ExpectReadable(UiDriver& ui, const UiDriver::Frame& frame, std::string_view id) {
    SCOPED_TRACE(id);
    const Widget tree = ui.Tree();
    const Widget* widget = tree.Find(id);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->Shown);
    ASSERT_TRUE(widget->Text.has_value());
    EXPECT_FALSE(widget->Text->empty());
    EXPECT_FALSE(LooksLikeKey(*widget->Text)) << *widget->Text;
    EXPECT_GT(LightPixels(frame, widget->Bounds), 5) << *widget->Text;
}

// A match left: the skirmish lobby again, and Escape leaves it for the
// main menu.
void BackToTheMainMenu(UiDriver& ui) {
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400)) << "back in the lobby";
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("SINGLEPLAYER_HEADER")) << "back at the main menu";
    EXPECT_EQ(ui.Tree().Find("INGAME_ROOT"), nullptr) << "the match screen went with its world";
}

// The world as the player left it: stopped (by the match menu or by the
// end of the match), with its hash.
std::optional<int32_t> HashOfThePausedWorld(UiDriver& ui) {
    std::optional<int32_t> hash;
    for (int32_t frame = 0; frame < 100 && !hash; ++frame) {
        ui.OnGameThread([&hash] {
            if (SimulationWorld* world = RunningWorld(); world != nullptr && world->Paused()) hash = world->SyncHash();
        });
        if (!hash) ui.Frames(1);
    }
    return hash;
}

// The replays the match wrote into the test's documents.
std::vector<fs::path> WrittenReplays(const fs::path& outputFolder) {
    std::vector<fs::path> replays;
    const fs::path documents = outputFolder / "documents";
    std::error_code error;
    if (!fs::is_directory(documents, error)) return replays;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(documents, error))
        if (entry.is_regular_file() && entry.path().extension() == ".vreplay") replays.push_back(entry.path());
    return replays;
}

// Replays of an earlier run go, so that the match writes the only one.
void ForgetEarlierReplays(const fs::path& outputFolder) {
    for (const fs::path& replay : WrittenReplays(outputFolder)) fs::remove(replay);
}

// The program gone, the match's replay plays back headless: in step with
// the hashes it recorded and, when that hash is given, to the world the
// player left.
void ExpectTheReplayEndsOn(UiDriver& ui, const fs::path& outputFolder, std::optional<int32_t> finalHash) {
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
    const std::vector<fs::path> replays = WrittenReplays(outputFolder);
    ASSERT_EQ(replays.size(), 1u) << "the match wrote its replay";
    const std::vector<std::string> words = {"BotMatch=replay",
                                            "Content=" + (outputFolder / "bundle" / "sample").string(),
                                            "Replay=" + replays.front().string()};
    const Common::HeadlessMatchResult played =
        Common::HeadlessMatchRunner(Common::HeadlessMatchArguments::Parse(words).Settings).Run();
    EXPECT_FALSE(played.DesyncFrame.has_value()) << "the replay lost its step in frame " << *played.DesyncFrame;
    if (finalHash) {
        EXPECT_EQ(played.FinalHash, *finalHash) << "after " << played.Ticks << " ticks";
    }
    // It carries the digest of the rules it was played on, and plays on no
    // others.
    const std::optional<ReplayInfoBlock> info = ReplayInfoBlock::TryReadFromFile(replays.front());
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(RulesDigest::RecordedIn(info->Info()).has_value()) << info->InfoText();
    const fs::path weapons = outputFolder / "bundle" / "sample" / "rules" / "weapons.yaml";
    std::ofstream(weapons, std::ios::binary | std::ios::app) << "\n# changed\n";
    EXPECT_THROW(Common::HeadlessMatchRunner(Common::HeadlessMatchArguments::Parse(words).Settings).Run(),
                 InvalidDataError);
}

// The screen boxes around the local player's selectable units, and how
// many there are.
struct OwnUnits {
    int32_t Count = 0;
    std::vector<Int2Pair> Cells;
};

OwnUnits LocalUnits(UiDriver& ui) {
    OwnUnits units;
    ui.OnGameThread([&units] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const ParticipantObject* local = world->LocalParticipant();
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (entity.Owner() != local || !entity.InWorld() || entity.Destroyed()) continue;
            const PackedCell cell = entity.Location();
            units.Cells.push_back({cell.X(), cell.Y()});
            ++units.Count;
        }
    });
    return units;
}

// The part of the world view that a click reaches: left of the side bar
// (which covers the world at the window's right edge, wherever the window
// size puts it), away from the window's edges.
IntRect WorldAreaOf(UiDriver& ui) {
    Int2Pair window{1024, 768};
    ui.OnGameThread([&window, id = ui.WindowId()] {
        if (SDL_Window* shown = SDL_GetWindowFromID(id)) SDL_GetWindowSize(shown, &window.X, &window.Y);
    });
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* sideBar = tree.Find("SIDEBAR");
    const int32_t right = sideBar != nullptr && sideBar->Shown ? sideBar->Bounds.X : window.X;
    return {40, 40, std::max(0, right - 80), std::max(0, window.Y - 80)};
}

// Whether the cell lies inside the map's bounds: beside a base at the map's
// edge, the view shows the black beyond them.
bool InMap(UiDriver& ui, Int2Pair cell) {
    bool inside = false;
    ui.OnGameThread([&inside, cell] {
        if (SimulationWorld* world = RunningWorld()) inside = world->Map()->Contains(PackedCell(cell.X, cell.Y));
    });
    return inside;
}

Int2Pair Clamped(const IntRect& area, Int2Pair point) {
    return {std::clamp(point.X, area.X, area.X + area.Width), std::clamp(point.Y, area.Y, area.Y + area.Height)};
}

TEST(MatchUiTest, APlayerSelectsOrdersUsesTheMenuAndLeavesToTheMainMenu) {
    const UiDriver::Options options = ForThisTest();
    ForgetEarlierReplays(options.OutputFolder);
    UiDriver ui(options);
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    ui.MovePointer({500, 400});
    ui.Frames(10);
    const IntRect worldArea = WorldAreaOf(ui);
    {
        const UiDriver::Frame frame = ui.Capture("match-screen");
        EXPECT_EQ(frame.Width, 1024);
        EXPECT_EQ(frame.Height, 768);
        for (std::string_view id : {"MENU_BUTTON", "GAME_TIMER", "CASH", "SUPPLY"}) ExpectReadable(ui, frame, id);
        const Widget tree = ui.Tree();
        for (std::string_view id : {"RADAR", "PRODUCTION_GRID", "ATTACK_MOVE", "STOP", "NOTIFICATIONS_LOG"}) {
            const Widget* widget = tree.Find(id);
            ASSERT_NE(widget, nullptr) << id;
            EXPECT_TRUE(widget->Shown) << id;
        }
        // Nothing offers the buttons that need a selection yet.
        EXPECT_TRUE(tree.Find("STOP")->Disabled);
    }

    // A click on the radar where the player's units are brings them into
    // view (the view starts on them: first away to the map's far side).
    const OwnUnits units = LocalUnits(ui);
    ASSERT_GT(units.Count, 0) << "the player starts with units";
    Int2Pair middle{0, 0};
    for (const Int2Pair& cell : units.Cells) middle = {middle.X + cell.X, middle.Y + cell.Y};
    middle = {middle.X / units.Count, middle.Y / units.Count};
    IntRect bounds;
    ui.OnGameThread([&bounds] { bounds = RunningWorld()->Map()->Bounds(); });
    const bool nearLeft = middle.X - bounds.X < bounds.X + bounds.Width - middle.X;
    const bool nearTop = middle.Y - bounds.Y < bounds.Y + bounds.Height - middle.Y;
    const std::optional<Int2Pair> farSide = OnRadar(
        ui, {nearLeft ? bounds.X + bounds.Width - 1 : bounds.X, nearTop ? bounds.Y + bounds.Height - 1 : bounds.Y});
    ASSERT_TRUE(farSide.has_value());
    ui.ClickAt(*farSide);
    ui.MovePointer({500, 400});
    const std::optional<Int2Pair> onRadar = OnRadar(ui, {middle.X, middle.Y});
    ASSERT_TRUE(onRadar.has_value());
    const std::optional<Int2Pair> before = ui.CellOnScreen(middle);
    ui.ClickAt(*onRadar);
    ui.MovePointer({500, 400});
    const std::optional<Int2Pair> after = ui.CellOnScreen(middle);
    ASSERT_TRUE(before && after);
    EXPECT_NE(*before, *after) << "the radar moves the view";
    EXPECT_TRUE(worldArea.Contains(*after)) << "the units are in view";

    // A box around the player's units on the screen selects them.
    std::optional<IntRect> box;
    for (const Int2Pair& cell : units.Cells)
        if (const std::optional<Int2Pair> at = ui.CellOnScreen(cell)) {
            const IntRect around{at->X - 30, at->Y - 30, 60, 60};
            if (!box)
                box = around;
            else {
                const int32_t right = std::max(box->X + box->Width, around.X + around.Width);
                const int32_t bottom = std::max(box->Y + box->Height, around.Y + around.Height);
                box->X = std::min(box->X, around.X);
                box->Y = std::min(box->Y, around.Y);
                box->Width = right - box->X;
                box->Height = bottom - box->Y;
            }
        }
    ASSERT_TRUE(box.has_value());
    ui.Drag(Clamped(worldArea, {box->X, box->Y}), Clamped(worldArea, {box->X + box->Width, box->Y + box->Height}));
    ui.Frames(3);
    const int32_t selected = SelectedCount(ui);
    EXPECT_GT(selected, 0) << "the box selects the player's units";
    ui.MovePointer({500, 400});
    ui.Frames(2);
    ui.SaveFrame("selected");
    EXPECT_FALSE(ui.Tree().Find("STOP")->Disabled) << "the selection can be stopped";

    // The secondary button orders the selection there.
    ui.SecondaryClickAt(Clamped(worldArea, {box->X + box->Width + 120, box->Y + box->Height + 120}));
    bool moving = false;
    for (int32_t frame = 0; frame < 50 && !moving; ++frame) {
        moving = BusySelected(ui) > 0;
        if (!moving) ui.Frames(1);
    }
    EXPECT_TRUE(moving) << "the selected units take the order";
    ui.SaveFrame("ordered");

    // A click on the headquarters selects it, and the production palette
    // shows what it builds.
    std::optional<Int2Pair> headquarters;
    ASSERT_TRUE(ui.OnGameThread([&headquarters] {
        SimulationWorld* world = RunningWorld();
        ASSERT_NE(world, nullptr);
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>())
            if (pair.Entity->Owner() == world->LocalParticipant() && pair.Entity->Descriptor() != nullptr &&
                pair.Entity->Descriptor()->Name().ends_with("-hq"))
                headquarters = Int2Pair{pair.Entity->Location().X(), pair.Entity->Location().Y()};
    }));
    ASSERT_TRUE(headquarters.has_value());
    const std::optional<Int2Pair> hqOnScreen = ui.CellOnScreen(*headquarters);
    ASSERT_TRUE(hqOnScreen.has_value());
    ui.ClickAt(Clamped(worldArea, *hqOnScreen));
    int32_t offered = 0;
    for (int32_t frame = 0; frame < 50 && offered == 0; ++frame) {
        ui.OnGameThread([&offered] {
            if (auto* grid = WidgetRoot::Instance().Root().template GetById<Common::IconGridControl>("PRODUCTION_GRID"))
                offered = grid->ItemCount();
        });
        if (offered == 0) ui.Frames(1);
    }
    EXPECT_GT(offered, 0) << "the palette offers the headquarters' buildings";
    ui.MovePointer({500, 400});
    ui.SaveFrame("palette");

    // Escape opens the match menu, whose buttons say what they do; Resume
    // closes it.
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("RESUME"));
    ui.MovePointer({10, 760});
    ui.Frames(3);
    {
        const UiDriver::Frame frame = ui.Capture("match-menu");
        for (std::string_view id : {"MATCH_MENU_TITLE", "RESUME", "SETTINGS", "LEAVE_MATCH"})
            ExpectReadable(ui, frame, id);
        // A game of one player has no one to surrender to.
        EXPECT_EQ(ui.Tree().Find("SURRENDER"), nullptr);
    }
    ASSERT_TRUE(ui.Click("RESUME"));
    ui.Frames(3);
    EXPECT_EQ(ui.Tree().Find("RESUME"), nullptr);
    ASSERT_TRUE(ui.WaitForWidget("MENU_BUTTON"));

    // Leaving asks first, then goes back to the lobby, and from there to
    // the main menu. The open menu stops a game of one player.
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.Click("LEAVE_MATCH"));
    const std::optional<int32_t> left = HashOfThePausedWorld(ui);
    ASSERT_TRUE(left.has_value()) << "the match menu pauses the match";
    ASSERT_TRUE(ui.Click("CONFIRM_BUTTON"));
    BackToTheMainMenu(ui);
    if (HasFatalFailure()) return;
    ExpectTheReplayEndsOn(ui, options.OutputFolder, *left);
}

TEST(MatchUiTest, WhenTheEnemyIsGoneTheOutcomeViewSaysVictoryAndTheMenuLeads) {
    const UiDriver::Options options = ForThisTest();
    ForgetEarlierReplays(options.OutputFolder);
    UiDriver ui(options);
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    // The computer player gives up, through the order that this machine,
    // its controller, sends for it: the replay holds it as it holds every
    // other order.
    ASSERT_NO_FATAL_FAILURE(WinBySurrender(ui));
    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 400)) << "the menu opens by itself";
    // The game ends on a clock of the program, not at a frame of the order
    // stream, so the replay need not reach the end the player saw: it is
    // held to the hashes it recorded.
    EXPECT_TRUE(HashOfThePausedWorld(ui).has_value()) << "the decided match stops";
    ui.MovePointer({10, 760});
    ui.Frames(3);
    {
        const UiDriver::Frame frame = ui.Capture("victory");
        ExpectReadable(ui, frame, "OUTCOME_TITLE");
        // The outcome is drawn in the winner's green.
        const Widget tree = ui.Tree();
        const Widget* status = tree.Find("OBJECTIVE_STATUS");
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->Shown);
        int32_t green = 0;
        for (int32_t y = status->Bounds.Y; y < status->Bounds.Y + status->Bounds.Height; ++y)
            for (int32_t x = status->Bounds.X; x < status->Bounds.X + status->Bounds.Width; ++x) {
                const uint32_t pixel = frame.Pixel(x, y);
                if (((pixel >> 8) & 0xFF) > 150 && ((pixel >> 16) & 0xFF) < 120) ++green;
            }
        EXPECT_GT(green, 10);
    }
    ASSERT_TRUE(ui.Click("LEAVE_MATCH"));
    for (int32_t frame = 0; frame < 30; ++frame) {
        const Widget tree = ui.Tree();
        if (const Widget* confirm = tree.Find("CONFIRM_BUTTON"); confirm != nullptr && confirm->Shown) {
            ui.Click("CONFIRM_BUTTON");
            break;
        }
        if (const Widget* menu = tree.Find("MAIN_MENU"); menu != nullptr && menu->Shown) break;
        ui.Frames(1);
    }
    BackToTheMainMenu(ui);
    if (HasFatalFailure()) return;
    ExpectTheReplayEndsOn(ui, options.OutputFolder, std::nullopt);
}

// Whether a shown widget under the one of that id reads the text.
bool ShowsText(const Widget& tree, std::string_view id, std::string_view text) {
    const Widget* area = tree.Find(id);
    if (area == nullptr || !area->Shown) return false;
    const std::function<bool(const Widget&)> walk = [&](const Widget& w) {
        if (!w.Shown) return false;
        if (w.Text == text) return true;
        return std::any_of(w.Children.begin(), w.Children.end(), walk);
    };
    return walk(*area);
}

TEST(MatchUiTest, EnterOpensTheChatLineAndATypedLineShowsInTheChat) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    ui.MovePointer({500, 400});
    ui.Frames(5);
    {
        const Widget tree = ui.Tree();
        const Widget* chrome = tree.Find("CHAT_CHROME");
        ASSERT_NE(chrome, nullptr);
        EXPECT_FALSE(chrome->Shown) << "the chat line starts closed";
    }

    ui.Key(SDLK_RETURN);
    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 50)) << "Enter opens the chat line";
    const UiDriver::Frame open = ui.Capture("chat-open");
    ExpectReadable(ui, open, "CHAT_CLOSE");
    // Alone with computer players there is no team to talk to: the mode
    // button says the line goes to everyone.
    EXPECT_EQ(ShownText(ui, "CHAT_MODE"), "All");
    ui.Type("hello from the player");
    ui.Frames(2);
    EXPECT_EQ(ShownText(ui, "CHAT_TEXTFIELD"), "hello from the player");
    ui.Key(SDLK_RETURN);

    // The line goes out as a chat command and comes back through the
    // notification log: the chat line closes and its overlay shows it.
    bool shown = false;
    for (int32_t frame = 0; frame < 200 && !shown; ++frame) {
        ui.Frames(1);
        shown = ShowsText(ui.Tree(), "CHAT_DISPLAY", "hello from the player");
    }
    EXPECT_TRUE(shown) << "the sent line shows in the chat";
    const Widget tree = ui.Tree();
    const Widget* chrome = tree.Find("CHAT_CHROME");
    ASSERT_NE(chrome, nullptr);
    EXPECT_FALSE(chrome->Shown) << "sending closes the chat line";
    ui.Capture("chat-sent");

    // Opened again, the chat's own list holds the line; Escape closes it.
    ui.Key(SDLK_RETURN);
    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 50));
    ui.Frames(2);
    EXPECT_TRUE(ShowsText(ui.Tree(), "CHAT_SCROLLPANEL", "hello from the player"));
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    const Widget after = ui.Tree();
    EXPECT_FALSE(after.Find("CHAT_CHROME")->Shown) << "Escape closes the chat line";
    const Widget* menu = after.Find("MATCH_MENU");
    EXPECT_TRUE(menu == nullptr || !menu->Shown) << "the Escape that closed the chat opened no menu";

    // Alone against a computer player the menu offers no surrender: the
    // chat's command gives up, and the outcome says so.
    ui.Key(SDLK_RETURN);
    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 50));
    ui.Type("/surrender");
    ui.Key(SDLK_RETURN);
    ASSERT_TRUE(WaitForText(ui, "OBJECTIVE_STATUS", "Defeat", 600));
    ui.Capture("surrendered");
}

// What one side has on the map: where, of what kind, whether it moves.
struct Holding {
    std::string Name;
    Int2Pair Cell;
    bool Idle = true;
    uint32_t Id = 0;
};

std::vector<Holding> HoldingsOf(UiDriver& ui, bool local) {
    std::vector<Holding> held;
    ui.OnGameThread([&held, local] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const ParticipantObject* me = world->LocalParticipant();
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (!entity.InWorld() || entity.Destroyed() || entity.Descriptor() == nullptr) continue;
            const ParticipantObject* owner = entity.Owner();
            if (owner == nullptr || !owner->Playable() || (owner == me) != local) continue;
            held.push_back({std::string(entity.Descriptor()->Name()),
                            {entity.Location().X(), entity.Location().Y()},
                            entity.IsIdle(),
                            entity.ID()});
        }
    });
    return held;
}

std::optional<Holding> Find(const std::vector<Holding>& held, std::string_view suffix) {
    for (const Holding& h : held)
        if (h.Name.ends_with(suffix)) return h;
    return std::nullopt;
}

// The palette's icon of the kind whose name ends so, where it is drawn;
// none while the palette does not offer it.
std::optional<IntRect> PaletteIcon(UiDriver& ui, std::string_view suffix) {
    std::optional<IntRect> rect;
    ui.OnGameThread([&rect, suffix] {
        auto* grid = WidgetRoot::Instance().Root().template GetById<Common::IconGridControl>("PRODUCTION_GRID");
        if (grid == nullptr || !grid->IsVisible()) return;
        // The palette also lists the other faction's kinds, greyed: the
        // player's own are those its queue builds.
        for (int32_t i = 0; i < grid->IconCount() && !rect; ++i) {
            const Common::IconGridIcon& icon = grid->Icons()[i];
            const Common::ProductionQueue* queue = icon.Source.Get();
            if (icon.Name.ends_with(suffix) && icon.Descriptor != nullptr && queue != nullptr &&
                queue->IsUnlocked(*icon.Descriptor))
                rect = icon.Rect;
        }
    });
    return rect;
}

Int2Pair Centre(const IntRect& rect) { return {rect.X + rect.Width / 2, rect.Y + rect.Height / 2}; }

// The first item of a queue of the local player's that makes the kind,
// finished or not; none when no queue holds one.
std::optional<bool> QueuedAndFinished(UiDriver& ui, std::string_view suffix) {
    std::optional<bool> finished;
    ui.OnGameThread([&finished, suffix] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::ProductionQueue> pair : world->Components().All<Common::ProductionQueue>()) {
            if (pair.Entity->Owner() != world->LocalParticipant()) continue;
            for (const Common::ProductionItem& item : pair.Component->QueuedItems())
                if (item.Name().ends_with(suffix)) {
                    finished = item.Finished();
                    return;
                }
        }
    });
    return finished;
}

// Whether the world's active input mode is the structure placement.
bool Placing(UiDriver& ui) {
    bool placing = false;
    ui.OnGameThread([&placing] {
        if (SimulationWorld* world = RunningWorld())
            placing = dynamic_cast<Common::PlacementInputMode*>(world->InputMode()) != nullptr;
    });
    return placing;
}

// The pixels that differ between two frames inside the box.
int32_t ChangedPixels(const UiDriver::Frame& a, const UiDriver::Frame& b, const IntRect& box) {
    int32_t changed = 0;
    for (int32_t y = box.Y; y < box.Y + box.Height; ++y)
        for (int32_t x = box.X; x < box.X + box.Width; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) ++changed;
    return changed;
}

// The last cell of the entity's rally path; none while it has none.
std::optional<Int2Pair> RallyCell(UiDriver& ui, uint32_t id) {
    std::optional<Int2Pair> cell;
    ui.OnGameThread([&cell, id] {
        SimulationWorld* world = RunningWorld();
        SimEntity* entity = world == nullptr ? nullptr : world->EntitiesById().Find(id);
        const Common::GatheringPoint* rally =
            entity == nullptr ? nullptr : entity->GetOrDefault<Common::GatheringPoint>();
        if (rally != nullptr && !rally->Path().empty())
            cell = Int2Pair{rally->Path().back().X(), rally->Path().back().Y()};
    });
    return cell;
}

// The headquarters selected, the structure of that kind ordered from the
// palette, and once it is ready, placed through the placement mode at the
// first of the cells around the headquarters that takes it; where it
// stands.
std::optional<Int2Pair> BuildAndPlace(UiDriver& ui, std::string_view suffix) {
    SCOPED_TRACE(suffix);
    const IntRect worldArea = WorldAreaOf(ui);
    const std::optional<Holding> hq = Find(HoldingsOf(ui, true), "-hq");
    if (!hq) {
        ADD_FAILURE() << "the headquarters stands";
        return std::nullopt;
    }
    const std::optional<Int2Pair> hqOnScreen = ui.CellOnScreen(hq->Cell);
    if (!hqOnScreen) return std::nullopt;
    ui.ClickAt(Clamped(worldArea, *hqOnScreen));
    std::optional<IntRect> icon;
    if (!WaitUntil(
            ui, [&] { return (icon = PaletteIcon(ui, suffix)).has_value(); }, 100)) {
        ADD_FAILURE() << "the palette offers the structure";
        ui.SaveFrame("no-icon" + std::string(suffix));
        return std::nullopt;
    }
    ui.ClickAt(Centre(*icon));
    if (!WaitUntil(
            ui, [&] { return QueuedAndFinished(ui, suffix).value_or(false); }, 1500)) {
        ADD_FAILURE() << "the structure is built";
        return std::nullopt;
    }
    icon = PaletteIcon(ui, suffix);
    if (!icon) return std::nullopt;
    ui.ClickAt(Centre(*icon));
    if (!WaitUntil(
            ui, [&] { return Placing(ui); }, 30)) {
        ADD_FAILURE() << "a click on the ready structure starts placing it";
        return std::nullopt;
    }
    const size_t before = HoldingsOf(ui, true).size();
    for (const Int2Pair offset : {Int2Pair{5, 0}, Int2Pair{0, 5}, Int2Pair{-4, 0}, Int2Pair{0, -4}, Int2Pair{5, 4},
                                  Int2Pair{-4, 4}, Int2Pair{4, -4}, Int2Pair{-4, -4}}) {
        const Int2Pair cell{hq->Cell.X + offset.X, hq->Cell.Y + offset.Y};
        const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
        if (!at || !worldArea.Contains(*at) || !InMap(ui, cell)) continue;
        ui.MovePointer(*at);
        ui.Frames(2);
        ui.ClickAt(*at);
        std::optional<Holding> placed;
        if (WaitUntil(
                ui,
                [&] {
                    const std::vector<Holding> held = HoldingsOf(ui, true);
                    if (held.size() <= before) return false;
                    for (const Holding& h : held)
                        if (h.Name.ends_with(suffix)) placed = h;
                    return placed.has_value();
                },
                20))
            return placed->Cell;
    }
    ADD_FAILURE() << "no cell around the headquarters takes the structure";
    return std::nullopt;
}

TEST(MatchUiTest, APlayerBuildsPlacesGroupsAndDestroysAPassiveComputer) {
    const UiDriver::Options options = ForThisTest();
    ForgetEarlierReplays(options.OutputFolder);
    UiDriver ui(options);
    // The player starts rich, so that an army is built soon.
    StartSkirmish(ui, "Passive computer", [&ui] {
        ASSERT_TRUE(ui.Click("OPTIONS_TAB"));
        ASSERT_TRUE(ui.WaitForWidget("LOBBY_OPTIONS"));
        const Widget tree = ui.Tree();
        const Widget* options = tree.Find("LOBBY_OPTIONS");
        ASSERT_NE(options, nullptr);
        const Widget* cash = nullptr;
        for (const Widget& row : options->Children)
            if (const Widget* label = row.Find("A_DESC");
                label != nullptr && label->Shown && label->Text == "Starting Cash:")
                cash = row.Find("A");
        std::string seen;
        for (const Widget& row : options->Children)
            for (const Widget& cell : row.Children)
                seen += cell.Id + "=" + cell.Text.value_or("") + (cell.Shown ? "" : "(hidden)") + "; ";
        ASSERT_NE(cash, nullptr) << "the options offer the starting cash: " << seen;
        LobbyDriving::ClickOn(ui, *cash);
        ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", "$10000"));
        ui.Frames(5);
        ASSERT_TRUE(ui.Click("PLAYERS_TAB"));
    });
    if (HasFatalFailure()) return;
    const IntRect worldArea = WorldAreaOf(ui);
    ui.MovePointer({500, 400});
    ui.Frames(5);
    const std::optional<Holding> hq = Find(HoldingsOf(ui, true), "-hq");
    ASSERT_TRUE(hq.has_value());
    // What the account started with: what it holds now, less what it has
    // earned since (the headquarters' trickle pays every few seconds, as
    // often as the ticks a loaded machine has played by now), plus what it
    // has spent.
    std::optional<int64_t> startingCash;
    ui.OnGameThread([&startingCash] {
        if (SimulationWorld* world = RunningWorld())
            if (const auto* account =
                    world->LocalParticipant()->ParticipantEntity()->GetOrDefault<Common::ResourceAccount>())
                startingCash = int64_t{account->Cash()} + account->Resources() - account->Earned() + account->Spent();
    });
    EXPECT_EQ(startingCash, std::optional<int64_t>(10000)) << "the match starts with the lobby's cash";
    {
        const std::optional<Int2Pair> onRadar = OnRadar(ui, {hq->Cell.X, hq->Cell.Y});
        ASSERT_TRUE(onRadar.has_value());
        ui.ClickAt(*onRadar);
        ui.MovePointer({500, 400});
    }

    // A structure ordered from the palette shows its progress, and once
    // ready the placement mode draws it at the pointer before a click puts
    // it down.
    {
        const std::optional<Int2Pair> hqOnScreen = ui.CellOnScreen(hq->Cell);
        ASSERT_TRUE(hqOnScreen.has_value());
        ui.ClickAt(Clamped(worldArea, *hqOnScreen));
        std::optional<IntRect> icon;
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return (icon = PaletteIcon(ui, "-generator")).has_value(); }, 100));
        ui.ClickAt(Centre(*icon));
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return QueuedAndFinished(ui, "-generator").has_value(); }, 50))
            << "the click queues the generator";
        const UiDriver::Frame early = ui.Capture("generator-queued");
        ui.Frames(20);
        const UiDriver::Frame later = ui.Capture("generator-building");
        EXPECT_GT(ChangedPixels(early, later, *icon), 0) << "the icon's clock moves on";
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return QueuedAndFinished(ui, "-generator").value_or(false); }, 1500));
        ui.ClickAt(Centre(*icon));
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return Placing(ui); }, 30));
        const Int2Pair cell{hq->Cell.X + 5, hq->Cell.Y};
        const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
        ASSERT_TRUE(at.has_value());
        const Int2Pair away{at->X, std::max(worldArea.Y, at->Y - 150)};
        ui.MovePointer(away);
        ui.Frames(2);
        const UiDriver::Frame elsewhere = ui.Capture("preview-away");
        EXPECT_EQ(PointerDriving::CursorOver(ui, *at, "place"), "place") << "the cursor says a click places";
        const UiDriver::Frame over = ui.Capture("preview-over");
        const IntRect box{at->X - 30, at->Y - 30, 60, 60};
        EXPECT_GT(ChangedPixels(elsewhere, over, box), 400) << "the preview follows the pointer";
        // The secondary button leaves the placement; the structure waits in
        // its queue.
        ui.SecondaryClickAt(*at);
        ui.Frames(2);
        EXPECT_FALSE(Placing(ui));
        EXPECT_EQ(QueuedAndFinished(ui, "-generator"), std::optional<bool>(true));
        const std::optional<Int2Pair> generator = BuildAndPlace(ui, "-generator");
        ASSERT_TRUE(generator.has_value());
        EXPECT_FALSE(Placing(ui)) << "placing ends the mode";
        EXPECT_FALSE(QueuedAndFinished(ui, "-generator").has_value()) << "the placed structure left its queue";
    }
    ASSERT_TRUE(BuildAndPlace(ui, "-refinery").has_value());
    const std::optional<Int2Pair> factory = BuildAndPlace(ui, "-factory");
    ASSERT_TRUE(factory.has_value());
    if (HasFatalFailure()) return;
    ui.SaveFrame("base-built");

    // The selected factory takes a rally point from the secondary button,
    // and its marker stands out where it was set.
    {
        const std::optional<Holding> built = Find(HoldingsOf(ui, true), "-factory");
        ASSERT_TRUE(built.has_value());
        const std::optional<Int2Pair> factoryOnScreen = ui.CellOnScreen({factory->X + 1, factory->Y + 1});
        ASSERT_TRUE(factoryOnScreen.has_value());
        ui.ClickAt(Clamped(worldArea, *factoryOnScreen));
        ui.Frames(2);
        std::optional<Int2Pair> target;
        // Not the point the factory starts with (two cells south of its
        // south exit), whose marker shows already.
        for (const Int2Pair offset : {Int2Pair{5, 1}, Int2Pair{1, -3}, Int2Pair{-3, 1}, Int2Pair{4, 5}}) {
            const Int2Pair cell{factory->X + offset.X, factory->Y + offset.Y};
            const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
            if (at && worldArea.Contains(*at) && InMap(ui, cell)) {
                target = {factory->X + offset.X, factory->Y + offset.Y};
                break;
            }
        }
        ASSERT_TRUE(target.has_value()) << "a cell beside the factory is in view";
        const Int2Pair at = *ui.CellOnScreen(*target);
        ui.MovePointer({at.X, at.Y - 120});
        ui.Frames(2);
        const UiDriver::Frame before = ui.Capture("rally-unset");
        ui.SecondaryClickAt(at);
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return RallyCell(ui, built->Id) == target; }, 30))
            << "the click sets the rally point";
        ui.MovePointer({at.X, at.Y - 120});
        ui.Frames(20);
        const UiDriver::Frame after = ui.Capture("rally-set");
        EXPECT_GT(ChangedPixels(before, after, {at.X - 8, at.Y - 8, 16, 16}), 60) << "the marker is drawn there";
    }

    // The hauler, sent to the nearest ore, brings money in.
    std::function<int32_t()> haulerCash;
    const std::vector<Holding> mine = HoldingsOf(ui, true);
    const std::optional<Holding> hauler = Find(mine, "-hauler");
    ASSERT_TRUE(hauler.has_value());
    std::optional<Int2Pair> ore;
    ASSERT_TRUE(ui.OnGameThread([&ore, &hauler] {
        SimulationWorld* world = RunningWorld();
        ASSERT_NE(world, nullptr);
        const auto* field = world->WorldEntity()->GetOrDefault<Common::ResourceField>();
        ASSERT_NE(field, nullptr);
        int64_t best = std::numeric_limits<int64_t>::max();
        for (int32_t y = 1; y < 47; ++y)
            for (int32_t x = 1; x < 47; ++x)
                if (field->GetResource(PackedCell(x, y)).HasKind()) {
                    const int64_t dx = x - hauler->Cell.X, dy = y - hauler->Cell.Y;
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        ore = Int2Pair{x, y};
                    }
                }
    }));
    ASSERT_TRUE(ore.has_value());
    {
        // The radar brings the hauler into view.
        const std::optional<Int2Pair> onRadar = OnRadar(ui, {hauler->Cell.X, hauler->Cell.Y});
        ASSERT_TRUE(onRadar.has_value());
        ui.ClickAt(*onRadar);
        ui.MovePointer({500, 400});
        ui.Frames(2);
        // The hauler may be on its way already: the click goes where it is
        // now, and again while a busy machine let it move away first.
        const auto haulerAlone = [&ui, id = hauler->Id] {
            bool alone = false;
            ui.OnGameThread([&alone, id] {
                if (SimulationWorld* world = RunningWorld())
                    if (const SimEntity* entity = world->GetEntityById(id)) {
                        const Common::SelectionSet& selection = Common::SelectionSet::OfWorld(*world);
                        alone = selection.SelectionSize() == 1 && selection.Contains(*entity);
                    }
            });
            return alone;
        };
        for (int32_t attempt = 0; attempt < 20 && !haulerAlone(); ++attempt) {
            // That hauler, not another the factory has made since.
            std::optional<Int2Pair> cell;
            for (const Holding& held : HoldingsOf(ui, true))
                if (held.Id == hauler->Id) cell = held.Cell;
            ASSERT_TRUE(cell.has_value()) << "the hauler stands";
            const std::optional<Int2Pair> at = ui.CellOnScreen(*cell);
            ASSERT_TRUE(at.has_value());
            ui.ClickAt(Clamped(worldArea, *at));
            ui.Frames(2);
        }
        EXPECT_TRUE(haulerAlone()) << "a click selects the hauler";
        // Over the refinery the cursor says a click would send it to unload.
        if (const std::optional<Holding> refinery = Find(mine, "-refinery"))
            if (const std::optional<Int2Pair> at = ui.CellOnScreen({refinery->Cell.X + 1, refinery->Cell.Y}))
                if (worldArea.Contains(*at)) {
                    EXPECT_EQ(PointerDriving::CursorOver(ui, *at, "enter"), "enter");
                }
        const std::optional<Int2Pair> oreAt = ui.CellOnScreen(*ore);
        ASSERT_TRUE(oreAt.has_value());
        ui.SecondaryClickAt(Clamped(worldArea, *oreAt));
        const auto cashNow = [&ui] {
            int32_t cash = 0;
            ui.OnGameThread([&cash] {
                if (SimulationWorld* world = RunningWorld())
                    if (const auto* account =
                            world->LocalParticipant()->ParticipantEntity()->GetOrDefault<Common::ResourceAccount>())
                        cash = account->Cash() + account->Resources();
            });
            return cash;
        };
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return !Find(HoldingsOf(ui, true), "-hauler")->Idle; }, 50))
            << "the hauler takes the order";
        haulerCash = cashNow;
    }

    // The factory builds vehicles from its own palette.
    const std::string_view fighter = hq->Name.starts_with("crimson") ? "-scout" : "-skimmer";
    {
        const std::optional<Int2Pair> at = ui.CellOnScreen({factory->X + 1, factory->Y + 1});
        ASSERT_TRUE(at.has_value());
        ui.ClickAt(Clamped(worldArea, *at));
        std::optional<IntRect> icon;
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return (icon = PaletteIcon(ui, fighter)).has_value(); }, 100))
            << "the factory's palette offers its vehicles";
        const size_t before = HoldingsOf(ui, true).size();
        ui.ClickAt(Centre(*icon));
        ui.ClickAt(Centre(*icon));
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return HoldingsOf(ui, true).size() >= before + 2; }, 2500))
            << "two vehicles leave the factory";
    }
    ui.SaveFrame("army-built");

    // The factory's palette again: five more with Shift held.
    {
        const std::optional<Int2Pair> at = ui.CellOnScreen({factory->X + 1, factory->Y + 1});
        ASSERT_TRUE(at.has_value());
        ui.ClickAt(Clamped(worldArea, *at));
        std::optional<IntRect> icon;
        ASSERT_TRUE(WaitUntil(
            ui, [&] { return (icon = PaletteIcon(ui, fighter)).has_value(); }, 100));
        const size_t before = HoldingsOf(ui, true).size();
        ui.ClickAt(Centre(*icon), KMOD_LSHIFT);
        const auto queued = [&ui] {
            int32_t items = 0;
            ui.OnGameThread([&items] {
                if (SimulationWorld* world = RunningWorld())
                    for (EntityComponentPair<Common::ProductionQueue> pair :
                         world->Components().All<Common::ProductionQueue>())
                        if (pair.Entity->Owner() == world->LocalParticipant())
                            items += static_cast<int32_t>(pair.Component->QueuedItems().size());
            });
            return items;
        };
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return queued() == 5; }, 50))
            << "Shift queues five";
        ui.SaveFrame("five-queued");
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return HoldingsOf(ui, true).size() >= before + 5; }, 4000))
            << "the five leave the factory";
        // The box below looks where they gather: a vehicle still on its way
        // out of the factory (a while on a loaded machine) is not there yet.
        EXPECT_TRUE(WaitUntil(
            ui,
            [&] {
                const std::vector<Holding> own = HoldingsOf(ui, true);
                return std::all_of(own.begin(), own.end(),
                                   [&](const Holding& h) { return !h.Name.ends_with(fighter) || h.Idle; });
            },
            2000))
            << "the vehicles reach their gathering point";
    }

    // A box around the factory and its gathering point selects the fighters
    // (not the buildings); Ctrl+1 keeps them as a group, which 1 selects
    // again after a click on open ground gave the selection up.
    int32_t army = 0;
    {
        const auto onMap = [](int32_t v) { return std::clamp(v, 1, 46); };
        // The view goes to the box first: it stands wherever the hauler was
        // when the radar followed it (on a loaded machine, further away),
        // and a box that runs under the sidebar is cut off there.
        {
            const std::optional<Int2Pair> onRadar = OnRadar(ui, {onMap(factory->X + 1), onMap(factory->Y + 1)});
            ASSERT_TRUE(onRadar.has_value());
            ui.ClickAt(*onRadar);
            ui.MovePointer({500, 400});
            ui.Frames(3);
        }
        const std::optional<Int2Pair> from = ui.CellOnScreen({onMap(factory->X - 6), onMap(factory->Y - 6)});
        const std::optional<Int2Pair> to = ui.CellOnScreen({onMap(factory->X + 9), onMap(factory->Y + 9)});
        ASSERT_TRUE(from && to);
        ui.Drag(Clamped(worldArea, *from), Clamped(worldArea, *to));
        ui.Frames(3);
        army = SelectedCount(ui);
        std::string fighters;
        for (const Holding& h : HoldingsOf(ui, true))
            if (h.Name.ends_with(fighter))
                fighters += fmt::format("{} at {},{}{}; ", h.Name, h.Cell.X, h.Cell.Y, h.Idle ? "" : " (busy)");
        EXPECT_GE(army, 5) << "the box selects the new vehicles: " << fighters;
        ui.Key(SDLK_1, KMOD_LCTRL);
        ui.Frames(2);
        // A cell of grass in view, three cells from anything selectable.
        std::optional<Int2Pair> open;
        const std::vector<Holding> everything = [&ui] {
            std::vector<Holding> all = HoldingsOf(ui, true);
            for (const Holding& h : HoldingsOf(ui, false)) all.push_back(h);
            return all;
        }();
        for (int32_t y = 2; y < 46 && !open; ++y)
            for (int32_t x = 2; x < 46 && !open; ++x) {
                const bool clear = std::none_of(everything.begin(), everything.end(), [x, y](const Holding& h) {
                    return std::abs(h.Cell.X - x) <= 3 && std::abs(h.Cell.Y - y) <= 3;
                });
                const std::optional<Int2Pair> at = clear ? ui.CellOnScreen({x, y}) : std::nullopt;
                if (at && worldArea.Contains(*at)) open = at;
            }
        ASSERT_TRUE(open.has_value()) << "open ground in view";
        ui.ClickAt(Clamped(worldArea, *open));
        ui.Frames(3);
        EXPECT_EQ(SelectedCount(ui), 0) << "a click on open ground selects nothing";
        ui.Key(SDLK_1);
        ui.Frames(3);
        EXPECT_EQ(SelectedCount(ui), army) << "the group comes back";
        ui.SaveFrame("group");
    }

    // The secondary button on the radar sends the group to the enemy's
    // base; once there each enemy is attacked by a secondary click on it,
    // in view through the radar, until none is left.
    std::optional<Holding> enemyHq = Find(HoldingsOf(ui, false), "-hq");
    ASSERT_TRUE(enemyHq.has_value());
    {
        const std::optional<Int2Pair> onRadar = OnRadar(ui, {enemyHq->Cell.X - 4, enemyHq->Cell.Y - 4});
        ASSERT_TRUE(onRadar.has_value());
        ui.SecondaryClickAt(*onRadar);
        EXPECT_TRUE(WaitUntil(
            ui, [&] { return BusySelected(ui, fighter) > 0; }, 50))
            << "the radar orders the group";
    }
    bool attacked = false;
    std::string stopped = "out of rounds";
    int32_t rounds = 0;
    for (; rounds < 400 && ui.Running(); ++rounds) {
        const std::vector<Holding> enemies = HoldingsOf(ui, false);
        if (enemies.empty()) break;
        if (BusySelected(ui, fighter) > 0) {
            PlayTicks(ui, 10);
            continue;
        }
        // The nearest enemy to the group's first unit.
        const std::vector<Holding> own = HoldingsOf(ui, true);
        std::optional<Int2Pair> lead;
        for (const Holding& h : own)
            if (h.Name.ends_with(fighter)) lead = h.Cell;
        if (!lead) {
            stopped = "no fighter left";
            break;
        }
        const Holding* target = &enemies.front();
        const auto distance = [&lead](const Holding& h) {
            return (h.Cell.X - lead->X) * (h.Cell.X - lead->X) + (h.Cell.Y - lead->Y) * (h.Cell.Y - lead->Y);
        };
        for (const Holding& h : enemies)
            if (distance(h) < distance(*target)) target = &h;
        const std::optional<Int2Pair> onRadar = OnRadar(ui, {target->Cell.X, target->Cell.Y});
        if (!onRadar) {
            stopped = "no radar";
            break;
        }
        ui.ClickAt(*onRadar);
        ui.Key(SDLK_1);
        const std::optional<Int2Pair> at = ui.CellOnScreen(target->Cell);
        if (!at) {
            stopped = fmt::format("{} at {},{} not in view", target->Name, target->Cell.X, target->Cell.Y);
            break;
        }
        ui.SecondaryClickAt(Clamped(worldArea, *at));
        if (!attacked) {
            ui.Frames(3);
            ui.SaveFrame("attack");
        }
        attacked = true;
        PlayTicks(ui, 10);
    }
    EXPECT_TRUE(attacked) << "no attack was ordered: " << stopped;
    {
        std::string left;
        for (const Holding& h : HoldingsOf(ui, false)) left += fmt::format("{} at {},{}; ", h.Name, h.Cell.X, h.Cell.Y);
        std::string own;
        for (const Holding& h : HoldingsOf(ui, true))
            own += fmt::format("{} at {},{}{}; ", h.Name, h.Cell.X, h.Cell.Y, h.Idle ? "" : " (busy)");
        ASSERT_TRUE(left.empty()) << "the enemy has nothing left; the attack stopped after " << rounds
                                  << " rounds: " << stopped << "; left: " << left << "own: " << own;
    }
    ASSERT_TRUE(WaitForText(ui, "OBJECTIVE_STATUS", "Victory", 600));
    if (haulerCash) {
        EXPECT_GT(haulerCash(), 0);
    }
    ui.Capture("won");
    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 400)) << "the menu opens by itself";
    const std::optional<int32_t> final = HashOfThePausedWorld(ui);
    ASSERT_TRUE(final.has_value());
    ASSERT_TRUE(ui.Click("LEAVE_MATCH"));
    for (int32_t frame = 0; frame < 30; ++frame) {
        const Widget tree = ui.Tree();
        if (const Widget* confirm = tree.Find("CONFIRM_BUTTON"); confirm != nullptr && confirm->Shown) {
            ui.Click("CONFIRM_BUTTON");
            break;
        }
        if (const Widget* menu = tree.Find("MAIN_MENU"); menu != nullptr && menu->Shown) break;
        ui.Frames(1);
    }
    BackToTheMainMenu(ui);
    if (HasFatalFailure()) return;
    ExpectTheReplayEndsOn(ui, options.OutputFolder, std::nullopt);
}

} // namespace MatchUiTests
} // namespace Veltor::Testing
