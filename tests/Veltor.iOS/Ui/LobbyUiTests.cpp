// A skirmish as a player sets it up: from the main menu to the lobby, where
// the player has the first seat; two computer players in the next two; another map chosen and the first one again; an option
// changed; then Start, the load screen and the match, in which the player's
// participant is the local client's own. Its world computes what a headless
// run of the same set-up computes with that participant idle, tick by tick.

#include "UiDriver/UiDriver.h"
#include "LobbyDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/SampleLoadScreen.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace LobbyUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;
using namespace LobbyDriving;
using Widget = UiDriver::Widget;

constexpr int32_t AiSeed = 4711;

// A shown label's text is a message, drawn inside the widget: light pixels
// within it, none in the bands just above and below.
void ExpectReadable(const Widget& widget, const UiDriver::Frame& frame) {
    SCOPED_TRACE(widget.Id);
    ASSERT_TRUE(widget.Text.has_value());
    EXPECT_FALSE(widget.Text->empty());
    EXPECT_FALSE(LooksLikeKey(*widget.Text)) << *widget.Text;
    if (!widget.Shown) return;
    const IntRect& b = widget.Bounds;
    EXPECT_GT(LightPixels(frame, b), 10) << *widget.Text;
    EXPECT_EQ(LightPixels(frame, {b.X, b.Y - 4, b.Width, 4}) + LightPixels(frame, {b.X, b.Y + b.Height, b.Width, 4}), 0)
        << *widget.Text;
}

std::optional<std::string> ShownMapTitle(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const std::vector<const Widget*> titles = AllShown(tree, "MAP_TITLE");
    return titles.empty() ? std::nullopt : titles.front()->Text;
}

bool WaitForMap(UiDriver& ui, std::string_view title, int32_t frames = 200) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        if (ShownMapTitle(ui) == title) return true;
        ui.Frames(1);
    }
    ADD_FAILURE() << "The lobby's map never became " << title << " (it shows " << ShownMapTitle(ui).value_or("nothing")
                  << ")";
    return false;
}

// The chooser opened from the lobby, the map's tile clicked and chosen.
void ChooseMap(UiDriver& ui, std::string_view title, std::string_view capture = {}) {
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    // The tile by its title, below the preview, which takes clicks of its own.
    ASSERT_TRUE(ClickText(ui, "TITLE", title));
    if (!capture.empty()) {
        ui.Frames(2);
        const UiDriver::Frame frame = ui.Capture(capture);
        const Widget tree = ui.Tree();
        for (std::string_view id : {"MAPCHOOSER_TITLE", "BUTTON_OK", "BUTTON_CANCEL", "SYSTEM_MAPS_TAB_BUTTON"})
            if (const Widget* widget = tree.Find(id)) ExpectReadable(*widget, frame);
    }
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    WaitForMap(ui, title);
}

// What the running match shows of its local client.
struct LocalSeat {
    bool Found = false;
    bool Bot = true;
    bool Spectating = true;
    bool Controlled = false;
    std::string Setup;
};

TEST(LobbyUiTest, ASkirmishAgainstTwoBotsStartsAndPlaysAsTheSameHeadlessSetUp) {
    UiDriver::Options options = ForThisTest();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));

    // The bots' decisions draw from the local generator, which is seeded
    // from the clock in play: a fixed seed lets the headless run repeat them.
    ASSERT_TRUE(ui.OnGameThread([] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        ASSERT_NE(manager, nullptr);
        manager->SetLocalRandomSeed(AiSeed);
    }));

    // The lobby opens on a map of the content; the skirmish is on Triad.
    if (ShownMapTitle(ui) != "Triad") ChooseMap(ui, "Triad");
    ASSERT_TRUE(WaitForRows(ui, [](const std::vector<Widget>& rows) { return rows.size() == 3; }));
    {
        const std::vector<Widget> rows = SlotRows(ui);
        EXPECT_EQ(ShownText(rows[0], "NAME"), "Commander") << "the player takes the first seat";
        EXPECT_TRUE(ShownText(rows[0], "FACTIONNAME").has_value());
    }

    SeatBot(ui, 1);
    SeatBot(ui, 2);
    ui.Frames(3);
    {
        const UiDriver::Frame frame = ui.Capture("lobby");
        EXPECT_EQ(frame.Width, 1024);
        EXPECT_EQ(frame.Height, 768);
        const Widget tree = ui.Tree();
        for (std::string_view id : {"PLAYERS_TAB", "OPTIONS_TAB", "MUSIC_TAB", "CHANGEMAP_BUTTON", "DISCONNECT_BUTTON",
                                    "START_GAME_BUTTON", "LABEL_LOBBY_NAME", "LABEL_LOBBY_COLOR", "LABEL_LOBBY_FACTION",
                                    "LABEL_LOBBY_TEAM", "LABEL_LOBBY_SPAWN"}) {
            const Widget* widget = tree.Find(id);
            ASSERT_NE(widget, nullptr) << id;
            EXPECT_TRUE(widget->Shown) << id;
            ExpectReadable(*widget, frame);
        }
        for (const Widget* title : AllShown(tree, "MAP_TITLE")) ExpectReadable(*title, frame);
        EXPECT_FALSE(tree.Find("MULTIPLAYER_TABS")->Shown) << "a skirmish has no server page";
    }
    // The chat's lines so far (the host's welcome, the map's briefing) say
    // something a player reads.
    ASSERT_TRUE(ui.OnGameThread([] {
        for (const NotificationMessage& line : NotificationLog::Messages()) {
            SCOPED_TRACE(line.Sender());
            EXPECT_FALSE(line.Text().empty());
            EXPECT_FALSE(LooksLikeKey(line.Text())) << line.Text();
        }
    }));

    // Another map and back; the seats the other map lacks come back empty.
    ChooseMap(ui, "Duel", "map-chooser");
    ChooseMap(ui, "Triad");
    SeatBot(ui, 1);
    SeatBot(ui, 2);
    // One bot of each faction of the content.
    ChooseFaction(ui, 1, "Crimson Order");
    ChooseFaction(ui, 2, "Azure League");

    // An option: the first box of the options page, which the reset then
    // offers to undo.
    ASSERT_TRUE(ui.Click("OPTIONS_TAB"));
    ASSERT_TRUE(ui.WaitForWidget("LOBBY_OPTIONS"));
    // The page is in the tree before a frame has drawn it.
    ui.Frames(3);
    {
        const Widget tree = ui.Tree();
        const Widget* options = tree.Find("LOBBY_OPTIONS");
        ASSERT_NE(options, nullptr);
        const Widget* box = nullptr;
        for (const Widget& row : options->Children)
            for (const Widget& cell : row.Children)
                if (box == nullptr && cell.Shown && cell.ClassName == "ToggleBoxControl" && !cell.Disabled) box = &cell;
        ASSERT_NE(box, nullptr) << "the options page offers a box";
        // A box draws its text beside itself, in its row.
        const UiDriver::Frame frame = ui.Capture("options");
        ASSERT_TRUE(box->Text.has_value());
        EXPECT_FALSE(LooksLikeKey(*box->Text)) << *box->Text;
        EXPECT_GT(LightPixels(frame, {box->Bounds.X, box->Bounds.Y, 400, box->Bounds.Height}), 10) << *box->Text;
        for (const Widget* choice : AllShown(*options, "A"))
            if (choice->ClassName == "ChoiceButtonControl") ExpectReadable(*choice, frame);
        ClickOn(ui, *box);
    }
    for (int32_t frame = 0; frame < 100; ++frame) {
        const std::optional<Widget> reset = ui.WaitForWidget("RESET_OPTIONS_BUTTON");
        if (reset && !reset->Disabled) break;
        ui.Frames(1);
    }
    EXPECT_FALSE(ui.WaitForWidget("RESET_OPTIONS_BUTTON")->Disabled) << "the option differs from its default";
    ASSERT_TRUE(ui.Click("PLAYERS_TAB"));

    // Start: the host starts the match, which loads behind the load screen.
    const auto loadScreenShowings = [&ui] {
        int32_t displays = -1;
        ui.OnGameThread([&displays] {
            ContentContext* content = ApplicationCore::Content();
            if (const auto* screen =
                    dynamic_cast<const SampleLoadScreen*>(content != nullptr ? content->CurrentLoadScreen() : nullptr))
                displays = screen->Displays();
        });
        return displays;
    };
    const int32_t shownBefore = loadScreenShowings();
    ASSERT_GE(shownBefore, 0) << "the sample's load screen";
    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));
    LocalSeat seat;
    for (int32_t frame = 0; frame < 600 && !seat.Found; ++frame) {
        ui.OnGameThread([&seat] {
            FrameCommandManager* manager = ApplicationCore::CurrentManager();
            SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
            if (world == nullptr || !manager->IsGameRunning() || world->FrameNumber() < 1) return;
            seat.Found = true;
            const std::optional<int32_t> local = manager->LocalClientIndex();
            for (ParticipantObject* participant : world->Participants())
                if (local && participant->ClientIndex() == *local && participant->Playable()) {
                    seat.Bot = participant->IsBot();
                    seat.Spectating = participant->Spectating();
                    seat.Controlled = world->LocalParticipant() == participant;
                }
            seat.Setup = manager->GameSetup().Serialize();
        });
        if (!seat.Found) ui.Frames(1);
    }
    ASSERT_TRUE(seat.Found) << "the match runs";
    EXPECT_FALSE(seat.Bot);
    EXPECT_FALSE(seat.Spectating);
    EXPECT_TRUE(seat.Controlled) << "the player's participant is the local client's";
    EXPECT_GT(loadScreenShowings(), shownBefore) << "the match loaded behind the load screen";
    {
        // The load screen's picture, drawn once more as loading draws it.
        const fs::path picture = options.OutputFolder / "load-screen.png";
        ASSERT_TRUE(ui.OnGameThread([&picture] {
            auto* screen = dynamic_cast<SampleLoadScreen*>(ApplicationCore::Content()->CurrentLoadScreen());
            QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(renderer, nullptr);
            screen->ForgetLastDraw();
            screen->Display();
            renderer->SaveScreenshot(picture);
            renderer->WaitForScreenshots();
        }));
        EXPECT_TRUE(fs::exists(picture));
    }

    // The world's hash after each tick the game thread lets the test see.
    constexpr int32_t Ticks = 150;
    std::map<int32_t, int32_t> seen;
    for (int32_t poll = 0; poll < 20 * Ticks && (seen.empty() || seen.rbegin()->first < Ticks); ++poll)
        ui.OnGameThread([&seen] {
            FrameCommandManager* manager = ApplicationCore::CurrentManager();
            SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
            if (world != nullptr) seen.emplace(world->FrameNumber(), world->SyncHash());
        });
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
    ASSERT_GE(seen.size(), static_cast<std::size_t>(Ticks / 2)) << "the test sees most ticks";

    // The same set-up headless, the player's participant idle.
    const fs::path setup = options.OutputFolder / "skirmish-setup.txt";
    std::ofstream(setup, std::ios::binary) << seat.Setup;
    const std::vector<std::string> words = {
        "BotMatch=local", "Content=" + (options.OutputFolder / "bundle" / "sample").string(), "Setup=" + setup.string(),
        "AiSeed=" + std::to_string(AiSeed), "Ticks=" + std::to_string(seen.rbegin()->first)};
    const Common::HeadlessMatchResult headless =
        Common::HeadlessMatchRunner(Common::HeadlessMatchArguments::Parse(words).Settings).Run();
    ASSERT_TRUE(headless.Succeeded());
    int32_t compared = 0;
    for (const auto& [tick, hash] : seen) {
        if (tick < 1 || tick > static_cast<int32_t>(headless.TickHashes.size())) continue;
        EXPECT_EQ(hash, headless.TickHashes[static_cast<std::size_t>(tick - 1)]) << "tick " << tick;
        ++compared;
    }
    EXPECT_GE(compared, Ticks / 2);
}

TEST(LobbyUiTest, EscapeLeavesTheMapChooserAndTheLobby) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    EXPECT_EQ(ui.Tree().Find("MAPCHOOSER_PANEL"), nullptr);
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON"));
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("SINGLEPLAYER_HEADER"));
    EXPECT_EQ(ui.Tree().Find("SERVER_LOBBY"), nullptr);
}

// The row's faction list opened, the pointer out of its way; its bounds.
std::optional<IntRect> OpenFactionList(UiDriver& ui, std::size_t row) {
    const std::vector<Widget> rows = SlotRows(ui);
    const Widget* button = rows.size() > row ? rows[row].Find("FACTION") : nullptr;
    if (button == nullptr || !button->Shown) {
        ADD_FAILURE() << "row " << row << " has no faction button";
        return std::nullopt;
    }
    ClickOn(ui, *button);
    const std::optional<Widget> list = ui.WaitForWidget("FACTION_DROPDOWN_TEMPLATE");
    if (!list) return std::nullopt;
    ui.MovePointer({1010, 760});
    ui.Frames(3);
    return ui.WaitForWidget("FACTION_DROPDOWN_TEMPLATE")->Bounds;
}

int32_t DifferentPixels(const UiDriver::Frame& a, const UiDriver::Frame& b, const IntRect& area) {
    int32_t different = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) different += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    return different;
}

// Escape closes the innermost thing open: the faction list, not the lobby,
// whose set-up stays; the next Escape leaves the lobby. The open list hides
// what lies under it: it looks the same over the empty seats as over a seated
// computer player.
TEST(LobbyUiTest, EscapeClosesAnOpenListBeforeTheLobbyAndTheListHidesWhatLiesUnderIt) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenSkirmishLobby(ui);
    const std::vector<Widget> before = SlotRows(ui);
    ASSERT_GE(before.size(), 2u);
    ASSERT_FALSE(ShownText(before[1], "FACTIONNAME").has_value()) << "the second seat starts empty";

    ui.MovePointer({1010, 760});
    ui.Frames(3);
    const UiDriver::Frame emptyUnder = ui.Capture("seats-empty");
    const std::optional<IntRect> list = OpenFactionList(ui, 0);
    ASSERT_TRUE(list.has_value());
    const UiDriver::Frame overEmpty = ui.Capture("list-over-empty-seats");
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    EXPECT_EQ(ui.Tree().Find("FACTION_DROPDOWN_TEMPLATE"), nullptr) << "Escape closed the list";
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 5)) << "and the lobby stays";

    // A computer player in the seat under the list: its texts lie there.
    SeatBot(ui, 1);
    ChooseFaction(ui, 1, "Crimson Order");
    ui.MovePointer({1010, 760});
    ui.Frames(3);
    const UiDriver::Frame seatedUnder = ui.Capture("seats-taken");
    // What changed under the list, within its rim.
    const IntRect inside{list->X + 8, list->Y + 8, list->Width - 16, list->Height - 16};
    ASSERT_GT(DifferentPixels(emptyUnder, seatedUnder, inside), 50) << "the seats under the list changed";
    ASSERT_GT(LightPixels(seatedUnder, inside), 10) << "texts lie under the list";

    ASSERT_EQ(OpenFactionList(ui, 0), list);
    const UiDriver::Frame overSeated = ui.Capture("list-over-taken-seats");
    // The outermost pixels of the list's rim are smoothed into what lies
    // beside it; within them, not one pixel may show what lies under it.
    const IntRect within{list->X + 1, list->Y + 1, list->Width - 2, list->Height - 2};
    EXPECT_EQ(DifferentPixels(overEmpty, overSeated, within), 0) << "nothing under the list shows through it";

    // Escape again closes the list and keeps the set-up.
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    EXPECT_EQ(ui.Tree().Find("FACTION_DROPDOWN_TEMPLATE"), nullptr);
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 5));
    {
        const std::vector<Widget> rows = SlotRows(ui);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(ShownText(rows[1], "SLOT_OPTIONS"), "Computer");
        EXPECT_EQ(ShownText(rows[1], "FACTIONNAME"), "Crimson Order");
    }
    // With nothing open, Escape is the lobby's: back to the single player
    // menu.
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("SINGLEPLAYER_HEADER"));
    EXPECT_EQ(ui.Tree().Find("SERVER_LOBBY"), nullptr);
}

// The chat line as a text field: Control+A selects all, so typing replaces
// it; copy, cut and paste go through the system clipboard (a text from
// another program is pasted, its first line only); a triple click selects
// all.
TEST(LobbyUiTest, TheChatLineSelectsAllAndCopiesCutsAndPastesThroughTheClipboard) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenSkirmishLobby(ui);
    const std::optional<Widget> chat = ui.WaitForWidget("CHAT_TEXTFIELD");
    ASSERT_TRUE(chat.has_value());
    const auto chatText = [&ui] {
        const Widget tree = ui.Tree();
        const Widget* field = tree.Find("CHAT_TEXTFIELD");
        return field != nullptr && field->Text ? *field->Text : std::string("(none)");
    };
    const auto clipboard = [&ui] {
        std::string text = "(none)";
        ui.OnGameThread([&text] {
            if (char* held = SDL_GetClipboardText()) {
                text = held;
                SDL_free(held);
            }
        });
        return text;
    };
    ClickOn(ui, *chat);
    ui.Type("hello there");
    ASSERT_EQ(chatText(), "hello there");

    ui.Key(SDLK_a, KMOD_LCTRL);
    ui.Type("fresh");
    EXPECT_EQ(chatText(), "fresh") << "Control+A selected everything typed over";

    ui.Key(SDLK_a, KMOD_LCTRL);
    ui.Key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "fresh");
    ui.Key(SDLK_END);
    ui.Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(chatText(), "freshfresh");
    ui.Key(SDLK_a, KMOD_LCTRL);
    ui.Key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(chatText(), "");
    EXPECT_EQ(clipboard(), "freshfresh");
    ui.Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(chatText(), "freshfresh");

    ASSERT_TRUE(ui.OnGameThread([] { SDL_SetClipboardText("  from elsewhere\nand more"); }));
    ui.Key(SDLK_a, KMOD_LCTRL);
    ui.Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(chatText(), "from elsewhere");

    // Three clicks as a hand makes them, quicker than the driver's frames
    // under load would.
    const Int2Pair at{chat->Bounds.X + chat->Bounds.Width / 2, chat->Bounds.Y + chat->Bounds.Height / 2};
    ui.MovePointer(at);
    for (int32_t click = 0; click < 3; ++click)
        for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = ui.WindowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = static_cast<uint8_t>(click + 1);
            event.button.x = at.X;
            event.button.y = at.Y;
            SDL_PushEvent(&event);
        }
    ui.Frames(2);
    ui.Type("z");
    EXPECT_EQ(chatText(), "z") << "a triple click selected everything";
}

// The colour of the local player, as the lobby's session holds it.
std::optional<uint32_t> LocalColour(UiDriver& ui) {
    std::optional<uint32_t> colour;
    ui.OnGameThread([&colour] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        const SessionClient* client = manager != nullptr ? manager->LocalClient() : nullptr;
        if (client != nullptr) colour = static_cast<uint32_t>(client->AssignedValue);
    });
    return colour;
}

// The shown swatches of the colour drop-down, by id.
std::map<std::string, const Widget*> ShownSwatches(const Widget& panel) {
    std::map<std::string, const Widget*> swatches;
    for (int i = 0; i < 12; ++i) {
        const std::string id = "SWATCH_" + std::to_string(i);
        if (const Widget* swatch = panel.Find(id); swatch != nullptr && swatch->Shown) swatches[id] = swatch;
    }
    return swatches;
}

TEST(LobbyUiTest, ARowsColourButtonOffersThePresetSwatchesAndTakesTheOnePicked) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    ASSERT_TRUE(WaitForRows(ui, [](const std::vector<Widget>& rows) { return !rows.empty(); }));

    const auto openSwatches = [&ui]() -> std::optional<Widget> {
        const std::vector<Widget> rows = SlotRows(ui);
        const Widget* button = rows.empty() ? nullptr : rows[0].Find("COLOR");
        if (button == nullptr || !button->Shown) {
            ADD_FAILURE() << "the player's row has no colour button";
            return std::nullopt;
        }
        ClickOn(ui, *button);
        return ui.WaitForWidget("COLOURPICKER_PRESETS");
    };

    std::optional<Widget> panel = openSwatches();
    ASSERT_TRUE(panel.has_value());
    ui.Frames(2);
    (void)ui.Capture("colour-swatches");
    // The sample rules' first nine presets; the fifth is a violet.
    EXPECT_EQ(ShownSwatches(*panel).size(), 9u);
    const Widget* violet = panel->Find("SWATCH_4");
    ASSERT_NE(violet, nullptr);
    ASSERT_NE(violet->Find("BUTTON"), nullptr);
    ClickOn(ui, *violet->Find("BUTTON"));
    bool taken = false;
    for (int32_t frame = 0; frame < 200 && !taken; ++frame) {
        ui.Frames(1);
        taken = LocalColour(ui) == 0xFF8246C8u;
    }
    EXPECT_TRUE(taken) << "the host gave the player the colour picked";
    EXPECT_EQ(ui.Tree().Find("COLOURPICKER_PRESETS"), nullptr) << "a pick closes the swatches";

    // Open again: the tick marks the colour the player has, and only it.
    panel = openSwatches();
    ASSERT_TRUE(panel.has_value());
    ui.Frames(2);
    panel = ui.WaitForWidget("COLOURPICKER_PRESETS");
    ASSERT_TRUE(panel.has_value());
    for (const auto& [id, swatch] : ShownSwatches(*panel)) {
        const Widget* tick = swatch->Find("SELECTED");
        ASSERT_NE(tick, nullptr) << id;
        EXPECT_EQ(tick->Shown, id == "SWATCH_4") << id;
    }
}

} // namespace LobbyUiTests
} // namespace Veltor::Testing
