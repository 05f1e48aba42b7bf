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
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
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
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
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

int32_t SelectedCount(UiDriver& ui) {
    int32_t selected = 0;
    ui.OnGameThread([&selected] {
        if (SimulationWorld* world = RunningWorld()) selected = Common::SelectionSet::OfWorld(*world).SelectionSize();
    });
    return selected;
}

// The selected entities that are doing something.
int32_t BusySelected(UiDriver& ui) {
    int32_t busy = 0;
    ui.OnGameThread([&busy] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>())
            if (Common::SelectionSet::OfWorld(*world).Contains(*pair.Entity) && !pair.Entity->IsIdle()) ++busy;
    });
    return busy;
}

// The world view's left part, away from the side bar and the edges that
// scroll the view.
constexpr IntRect WorldArea{40, 40, 980, 720};

Int2Pair Clamped(Int2Pair point) {
    return {std::clamp(point.X, WorldArea.X, WorldArea.X + WorldArea.Width),
            std::clamp(point.Y, WorldArea.Y, WorldArea.Y + WorldArea.Height)};
}

TEST(MatchUiTest, APlayerSelectsOrdersUsesTheMenuAndLeavesToTheMainMenu) {
    const UiDriver::Options options = ForThisTest();
    ForgetEarlierReplays(options.OutputFolder);
    UiDriver ui(options);
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    ui.MovePointer({500, 400});
    ui.Frames(10);
    {
        const UiDriver::Frame frame = ui.Capture("match-screen");
        EXPECT_EQ(frame.Width, 1280);
        EXPECT_EQ(frame.Height, 800);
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
    // view.
    const OwnUnits units = LocalUnits(ui);
    ASSERT_GT(units.Count, 0) << "the player starts with units";
    Int2Pair middle{0, 0};
    for (const Int2Pair& cell : units.Cells) middle = {middle.X + cell.X, middle.Y + cell.Y};
    middle = {middle.X / units.Count, middle.Y / units.Count};
    std::optional<Int2Pair> onRadar;
    ASSERT_TRUE(ui.OnGameThread([&onRadar, middle] {
        if (auto* radar = WidgetRoot::Instance().Root().template GetById<Common::MinimapControl>("RADAR"))
            onRadar = radar->CellToMinimap(PackedCell(middle.X, middle.Y));
    }));
    ASSERT_TRUE(onRadar.has_value());
    const std::optional<Int2Pair> before = ui.CellOnScreen(middle);
    ui.ClickAt(*onRadar);
    ui.MovePointer({500, 400});
    const std::optional<Int2Pair> after = ui.CellOnScreen(middle);
    ASSERT_TRUE(before && after);
    EXPECT_NE(*before, *after) << "the radar moves the view";
    EXPECT_TRUE(WorldArea.Contains(*after)) << "the units are in view";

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
    ui.Drag(Clamped({box->X, box->Y}), Clamped({box->X + box->Width, box->Y + box->Height}));
    ui.Frames(3);
    const int32_t selected = SelectedCount(ui);
    EXPECT_GT(selected, 0) << "the box selects the player's units";
    ui.MovePointer({500, 400});
    ui.Frames(2);
    ui.SaveFrame("selected");
    EXPECT_FALSE(ui.Tree().Find("STOP")->Disabled) << "the selection can be stopped";

    // The secondary button orders the selection there.
    ui.SecondaryClickAt(Clamped({box->X + box->Width + 120, box->Y + box->Height + 120}));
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
    ui.ClickAt(Clamped(*hqOnScreen));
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
    ui.MovePointer({10, 790});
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
    ASSERT_TRUE(ui.OnGameThread([] {
        SimulationWorld* world = RunningWorld();
        ASSERT_NE(world, nullptr);
        const ParticipantObject* local = world->LocalParticipant();
        SimEntity* enemy = nullptr;
        for (ParticipantObject* participant : world->Participants())
            if (participant != local && participant->Playable() && participant->IsBot())
                enemy = participant->ParticipantEntity();
        ASSERT_NE(enemy, nullptr);
        world->IssueCommand(CommandRecord::CreateBasic(std::string(Common::IndexedEntryList::SurrenderCommand),
                                                       enemy->shared_from_this(), false));
    }));
    ASSERT_TRUE(WaitForText(ui, "OBJECTIVE_STATUS", "Victory", 600));
    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 400)) << "the menu opens by itself";
    // The game ends on a clock of the program, not at a frame of the order
    // stream, so the replay need not reach the end the player saw: it is
    // held to the hashes it recorded.
    EXPECT_TRUE(HashOfThePausedWorld(ui).has_value()) << "the decided match stops";
    ui.MovePointer({10, 790});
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

} // namespace MatchUiTests
} // namespace Veltor::Testing
