/*
 * Checks the lobby helpers by calling them on a small hand-built session and comparing the
 * commands that come out, as text, with the expected ones. A test adds clients, simulates a click
 * or asks a helper directly, and reads lobby.Sent(), which hands back just the commands sent since
 * the previous call. Sending changes nothing in the session: where the host would answer, the test
 * writes the new state into lobby.Session() itself. The spectator tests also use the fixture's
 * window loader, since the toggle may ask for confirmation before it sends.
 */
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"

#include "LobbyPanelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbyHelpersTests {

using LobbyTesting::LobbyMapEntry;
using LobbyTesting::LobbyPanelTest;

// Four spawn points whose markers the preview centres at (20, 20), (40, 20),
// (60, 40) and (80, 40).
class SpawnPickingTest : public LobbyPanelTest {
protected:
    void SetUp() override {
        LobbyPanelTest::SetUp();
        preview.PreviewRect = UiRect(0, 0, 100, 100);
        preview.PreviewScale = 10;
    }
    PointerInput Click(Int2Pair at, PointerButtons buttons = PointerButtons::Left) {
        PointerInput input;
        input.Kind = PointerEventKind::Down;
        input.Buttons = buttons;
        input.Position = at;
        return input;
    }
    // Because Sent() also empties the record, the result is what this one click caused, and an
    // empty vector means the click sent nothing.
    std::vector<std::string> ClickAt(Int2Pair at, PointerButtons buttons = PointerButtons::Left) {
        LobbyHelpers::HandlePreviewMouseDown(lobby.manager, preview, &map, Click(at, buttons));
        return lobby.Sent();
    }

    MapPreviewControl preview;
    // The pairs are map cells, numbered from 1 in this order: at 10 pixels a cell, (4, 2) is spawn
    // 2 at pixel (40, 20).
    LobbyMapEntry map{"duel", 0, "2,2,4,2,6,4,8,4"};
};

// With half axes of 4 and 3 a point counts while (dx/4)² + (dy/3)² is at most 1. (44, 20) gives
// exactly 1 and still hits; (43, 22) gives 9/16 + 4/9, about 1.007, and misses although it lies
// inside the 8 by 6 image. A miss is reported as 0.
TEST_F(SpawnPickingTest, TheMarkerIsTheEllipseThatFillsItsImage) {
    struct Case {
        Int2Pair at;
        int32_t spawn;
    };
    const Case cases[] = {{{40, 20}, 2}, {{44, 20}, 2}, {{45, 20}, 0}, {{36, 20}, 2}, {{40, 23}, 2},
                          {{40, 24}, 0}, {{43, 22}, 0}, {{62, 41}, 3}, {{0, 90}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LobbyHelpers::SpawnPointAt(preview, &map, Click(c.at)), c.spawn) << c.at.X << "," << c.at.Y;
    LobbyMapEntry unloaded("gone", 1);
    EXPECT_EQ(LobbyHelpers::SpawnPointAt(preview, &unloaded, Click({40, 20})), 0);
    EXPECT_EQ(LobbyHelpers::SpawnPointAt(preview, nullptr, Click({40, 20})), 0);
}

TEST_F(SpawnPickingTest, ALeftClickClaimsAFreePointForTheFirstControlledClientWithoutOne) {
    Player(1, "me", "Multi0");
    Player(2, "other", "Multi1", 1);
    SessionClient& bot = Player(3, "bot", "Multi2");
    bot.Bot = "normal";
    // The command names the client's index first and the point second. Client 1 has SlotValueA 0,
    // which stands for no point.
    EXPECT_EQ(ClickAt({40, 20}), std::vector<std::string>{"spawn 1 2"});
    EXPECT_TRUE(ClickAt({20, 20}).empty()) << "spawn 1 is the other client's";
    lobby.Session().IntegerSet = {3};
    EXPECT_TRUE(ClickAt({60, 40}).empty()) << "spawn 3 is disabled";

    // With a spawn of its own the local client is no candidate, and the
    // request goes out for it anyway (the host moves it); only an admin
    // places its bots.
    lobby.Session().Clients[0].SlotValueA = 2;
    EXPECT_EQ(ClickAt({80, 40}), std::vector<std::string>{"spawn 1 4"});
    lobby.Session().Clients[0].IsAdmin = true;
    // Client 1 holds spawn 2, so the search passes over it and stops at bot 3, the first
    // controlled client with SlotValueA 0.
    EXPECT_EQ(ClickAt({80, 40}), std::vector<std::string>{"spawn 3 4"});

    // Off every marker: the first controlled client that has a point leaves it.
    EXPECT_EQ(ClickAt({0, 90}), std::vector<std::string>{"spawn 1 0"});
    lobby.Session().Clients[0].SlotValueA = 0;
    lobby.Session().Clients[2].SlotValueA = 4;
    EXPECT_EQ(ClickAt({0, 90}), std::vector<std::string>{"spawn 3 0"});

    lobby.Session().Clients[0].State = ClientState::Ready;
    EXPECT_TRUE(ClickAt({40, 20}).empty()) << "a ready client picks nothing";
    EXPECT_TRUE(ClickAt({20, 20}, PointerButtons::Right).empty());
}

TEST_F(SpawnPickingTest, ARightClickClearsTheHoldersOwnPointOrAnyForTheAdmin) {
    Player(1, "me", "Multi0", 2);
    Player(2, "other", "Multi1", 1);
    EXPECT_EQ(ClickAt({40, 20}, PointerButtons::Right), std::vector<std::string>{"clear_spawn 2"});
    // Spawn 1 belongs to client 2, and a client without admin rights can clear only the point it
    // holds itself.
    EXPECT_TRUE(ClickAt({20, 20}, PointerButtons::Right).empty());
    lobby.Session().Clients[0].IsAdmin = true;
    EXPECT_EQ(ClickAt({20, 20}, PointerButtons::Right), std::vector<std::string>{"clear_spawn 1"});
    EXPECT_EQ(ClickAt({60, 40}, PointerButtons::Right), std::vector<std::string>{"clear_spawn 3"})
        << "the admin toggles a free point too";
}

TEST_F(LobbyPanelTest, FreeSpawnNumbersLeaveOutTheDisabledOnes) {
    lobby.Session().IntegerSet = {2, 4};
    // Numbers run from 1 up to and including the count, less the disabled ones: 5 points without 2
    // and 4.
    EXPECT_EQ(LobbyHelpers::UnusedSlotNumbers(5, lobby.Session()), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_TRUE(LobbyHelpers::UnusedSlotNumbers(0, lobby.Session()).empty());

    LobbyMapEntry four("four", 0, "2,2,4,2,6,4,8,4");
    LobbyMapEntry none("none", 0);
    Player(1, "a", "Multi0");
    Player(2, "b", "Multi1");
    Player(3, "c", std::nullopt);
    // Go by the numbers here rather than the helper's name: it answers true once the clients with
    // a slot outnumber the enabled points. Four points less the disabled 2 and 4 leave 2; client 3
    // has no slot and is not counted, so 2 against 2 is false. Giving it a slot makes 3 against 2,
    // which is true.
    EXPECT_FALSE(LobbyHelpers::HasUnusedSlotNumberFor(&four, lobby.Session())) << "2 free points, 2 players";
    // Two players face no points at all here, yet without a map object the answer is false.
    EXPECT_FALSE(LobbyHelpers::HasUnusedSlotNumberFor(&none, lobby.Session()));
    EXPECT_FALSE(LobbyHelpers::HasUnusedSlotNumberFor(nullptr, lobby.Session()));
    lobby.Session().Clients[2].Slot = "Multi2";
    EXPECT_TRUE(LobbyHelpers::HasUnusedSlotNumberFor(&four, lobby.Session())) << "2 free points, 3 players";
}

TEST_F(LobbyPanelTest, StatusLevelsHaveAColourAndANameAndAnyOtherIsGrey) {
    struct Case {
        std::optional<int32_t> level;
        uint32_t colour;
        const char* name;
    };
    const Case cases[] = {{0, 0xFF32CD32u, "Good"},     {1, 0xFFFFA500u, "Moderate"},
                          {2, 0xFFFF0000u, "Poor"},     {3, 0xFF808080u, "Unknown"},
                          {-1, 0xFF808080u, "Unknown"}, {std::nullopt, 0xFF808080u, "Unknown"}};
    for (const Case& c : cases) {
        SessionClient client;
        if (c.level) client.ConnectionQuality = static_cast<ConnectionQualityLevel>(*c.level);
        // A missing level is tested as a null client, not as a client with an unset level; -99
        // only marks it in a failure message.
        const SessionClient* shown = c.level ? &client : nullptr;
        EXPECT_EQ(LobbyHelpers::StatusLevelColour(shown), ArgbColor(c.colour)) << c.level.value_or(-99);
        EXPECT_EQ(LobbyHelpers::StatusLevelName(shown), c.name) << c.level.value_or(-99);
    }
}

TEST_F(LobbyPanelTest, TextsSplitAtTheFirstSeparatorAfterTheStartAndFallBack) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // A separator at index 0 does not split, so the text that starts with a line break stays
    // whole. One at the very end does split, and leaves an empty second part rather than none.
    const Case cases[] = {
        {"Title\nText\nmore", "Title", "Text\nmore"},
        {"\nTitle", "\nTitle", std::nullopt},
        {"Only", "Only", std::nullopt},
        {"Title\n", "Title", ""},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto [before, after] = LobbyHelpers::SplitAtFirst(c.text, "\n");
        EXPECT_EQ(before, c.before) << c.text.value_or("<none>");
        EXPECT_EQ(after, c.after) << c.text.value_or("<none>");
    }

    LobbyMapEntry unloaded("m", 1);
    // The key has no entry in lobby.ftl and comes back as it is, while an empty key ends at the
    // label-text-missing text.
    EXPECT_EQ(LobbyHelpers::PanelTextOrFallback(&unloaded, "map-key"), "map-key");
    EXPECT_EQ(LobbyHelpers::PanelTextOrFallback(nullptr, "map-key"), "map-key");
    EXPECT_EQ(LobbyHelpers::PanelTextOrFallback(nullptr, ""), "(none)");
}

TEST_F(LobbyPanelTest, AMenuRowShowsItsOptionsTitleAsItStandsAndRunsItsClick) {
    auto rowTemplate = std::make_shared<ListRowControl>();
    LobbyTesting::LobbyChild<TextLabelControl>(*rowTemplate, LobbyHelpers::MenuRowLabelId, {0, 0, 50, 10});
    auto option = std::make_shared<MenuOption>();
    option->Title = "Kick";
    int clicks = 0;
    option->OnClick = [&clicks] { ++clicks; };
    std::shared_ptr<ListRowControl> row = LobbyHelpers::SetupMenuOptionRow(option, *rowTemplate);
    auto& label = row->GetByIdOrFail<TextLabelControl>(LobbyHelpers::MenuRowLabelId);
    EXPECT_EQ(label.TextSource(), "Kick");
    // The label reads the title from the option at each call, so a change made after the row was
    // built shows without building it again.
    option->Title = "Ban";
    EXPECT_EQ(label.TextSource(), "Ban");
    EXPECT_FALSE(row->SelectedCheck());
    row->Activated();
    EXPECT_EQ(clicks, 1);
}

class SpectatorToggleTest : public LobbyPanelTest {
protected:
    void SetUp() override {
        LobbyPanelTest::SetUp();
        toggle = LobbyTesting::LobbyChild<ToggleBoxControl>(*panel, LobbyHelpers::SpectatorToggleId, {0, 0, 50, 10});
        SessionClient& admin = Player(1, "admin", "Multi0");
        admin.IsAdmin = true;
    }
    // Both actions are recorded in events, which shows that they ran and in which order. A second
    // call sets up the same toggle anew.
    void SetUpToggle(bool hide = false) {
        LobbyHelpers::SetupSpectatorToggle(
            *panel, lobby.manager, *panel, [this] { events.push_back("before"); },
            [this] { events.push_back("after"); }, hide);
    }

    std::shared_ptr<ToggleBoxControl> toggle;
    std::vector<std::string> events;
};

TEST_F(SpectatorToggleTest, WithoutSpectatorsTheClickSendsTheInvertedSettingAtOnce) {
    SetUpToggle();
    EXPECT_TRUE(toggle->CheckedSource());
    EXPECT_TRUE(toggle->IsVisible());
    EXPECT_FALSE(toggle->IsDisabled());
    toggle->Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"allow_spectators False"});
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(windows.opened.empty());

    // The first click left the session as it was, so the setting is switched by hand; the next
    // click sends the opposite of that, True.
    lobby.Session().GlobalSettings.AllowsSpectators = false;
    EXPECT_FALSE(toggle->CheckedSource());
    toggle->Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"allow_spectators True"});

    // Only the admin sees it, and never with the hide flag.
    lobby.Session().Clients[0].IsAdmin = false;
    EXPECT_FALSE(toggle->IsVisible());
    // The admin right comes back first, so that the hide flag alone accounts for the invisible
    // toggle.
    lobby.Session().Clients[0].IsAdmin = true;
    SetUpToggle(true);
    EXPECT_FALSE(toggle->IsVisible());
}

TEST_F(SpectatorToggleTest, SpectatorsAskForConfirmationAndAcceptingRemovesAllButTheAdmin) {
    SetUpToggle();
    // The admin is the only client without a slot: the window still asks,
    // and accepting removes nobody.
    lobby.Session().Clients[0].Slot.reset();
    toggle->Activated();
    ASSERT_EQ(windows.opened, std::vector<std::string>{"REMOVE_SPECTATORS_PANEL"});
    EXPECT_TRUE(lobby.Sent().empty());
    EXPECT_EQ(InDialog<TextLabelControl>(RemoveSpectatorsConfirmPanel::MessageLabelId).TextSource(), "Remove 1?");
    InDialog(RemoveSpectatorsConfirmPanel::AcceptButtonId).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"allow_spectators False"});
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(dialogs->Children().empty());

    // The session still allows spectators and client 1 still has no slot. With 2 and 4 that makes
    // three clients in the message but two kicks: the admin is counted and not removed, and client
    // 3 has a slot.
    Player(2, "watcher", std::nullopt);
    Player(3, "player", "Multi1");
    Player(4, "late", std::nullopt);
    toggle->Activated();
    EXPECT_EQ(InDialog<TextLabelControl>(RemoveSpectatorsConfirmPanel::MessageLabelId).TextSource(), "Remove 3?");
    InDialog(RemoveSpectatorsConfirmPanel::AcceptButtonId).Activated();
    EXPECT_EQ(lobby.Sent(), (std::vector<std::string>{"allow_spectators False", "kick 2 False", "kick 4 False"}));

    // Cancelling sends nothing and runs the after action.
    events.clear();
    toggle->Activated();
    InDialog(RemoveSpectatorsConfirmPanel::CancelButtonId).Activated();
    EXPECT_TRUE(lobby.Sent().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(dialogs->Children().empty());
}

} // namespace LobbyHelpersTests
} // namespace Veltor::Common
