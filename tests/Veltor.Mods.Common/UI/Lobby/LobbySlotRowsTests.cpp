// The cells of a lobby slot row that show who occupies it, headless over a
// row built in code: the latency indicator, the name and its decorations,
// and the admin's slot and player menus.

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "LobbyPanelFixture.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbySlotRowsTests {

using LobbyTesting::LobbyChild;
using LobbyTesting::LobbyMapEntry;
using LobbyTesting::LobbyPanelTest;
using H = LobbyHelpers;

// A row with every cell of this kind; the name child is an input or a
// label.
class LobbySlotRowsTest : public LobbyPanelTest {
protected:
    // The tests keep references to the clients they add.
    void SetUp() override {
        LobbyPanelTest::SetUp();
        // Sixteen is the limit for a test here: a client beyond the reserved capacity would move
        // the records and leave the kept references and pointers dangling.
        lobby.Session().Clients.reserve(16);
    }
    // Name is the control used for the name cell, an input for the local player's own row and a
    // label for others. The icon and the name tooltip region are its children, not the row's, so
    // they go wherever the name cell goes.
    template <class Name>
    std::shared_ptr<WidgetNode> MakeRow() {
        auto row = std::make_shared<WidgetNode>();
        row->Bounds = IntRect(0, 0, 400, 20);
        auto indicator = LobbyChild<WidgetNode>(*row, H::LatencyIndicatorId, {0, 0, 20, 20});
        LobbyChild<ColourBlockControl>(*indicator, H::LatencyColourId, {2, 2, 16, 16});
        LobbyChild<ClientTooltipRegionControl>(*row, H::LatencyRegionId, {0, 0, 20, 20});
        auto name = LobbyChild<Name>(*row, H::NameId, {20, 0, 200, 20});
        LobbyChild<PictureControl>(*name, H::NameIconId, {0, 0, 20, 20});
        // A recognisable starting template, which lets a test tell a tooltip that was left alone
        // from one that was replaced.
        LobbyChild<ClientTooltipRegionControl>(*name, H::NameTooltipRegionId, {0, 0, 200, 20})->TooltipTemplate =
            "ROW_TOOLTIP";
        // Both menu buttons cover the same rectangle as the name, so the setup calls have to
        // decide which of the three is visible.
        LobbyChild<ChoiceButtonControl>(*row, H::SlotMenuButtonId, {20, 0, 200, 20});
        LobbyChild<ChoiceButtonControl>(*row, H::PlayerMenuButtonId, {20, 0, 200, 20});
        panel->AddChild(row);
        return row;
    }
    // A visibility callback, when set, takes precedence over the plain flag. Only the child's own
    // state is read, so a hidden parent doesn't change the answer.
    static bool Shown(WidgetNode& row, std::string_view id) {
        WidgetNode& child = row.GetByIdOrFail(id);
        return child.IsVisible ? child.IsVisible() : child.Visible;
    }

    LobbyMapEntry map{"duel", 0, "2,2,4,2", "Duel"};
};

TEST_F(LobbySlotRowsTest, OnlyHumansShowTheirLatency) {
    auto row = MakeRow<TextLabelControl>();
    SessionClient& human = Player(1, "me", "Multi0");
    human.ConnectionQuality = ConnectionQualityLevel::Moderate;
    H::SetupLatencyIndicator(*row, &human, lobby.manager);
    auto& region = row->GetByIdOrFail<ClientTooltipRegionControl>(H::LatencyRegionId);
    EXPECT_TRUE(Shown(*row, H::LatencyIndicatorId));
    EXPECT_TRUE(Shown(*row, H::LatencyRegionId));
    EXPECT_EQ(row->GetByIdOrFail<ColourBlockControl>(H::LatencyColourId).CurrentColour(), ArgbColor(0xFFFFA500u));
    EXPECT_EQ(region.Manager(), &lobby.manager);
    EXPECT_EQ(region.Presenter(), nullptr);
    // Compares addresses: the region must point at the session's own record and not at a copy.
    EXPECT_EQ(region.Client(), &lobby.Session().Clients[0]);
    // The colour follows the session's current record.
    lobby.Session().Clients[0].ConnectionQuality = ConnectionQualityLevel::Poor;
    EXPECT_EQ(row->GetByIdOrFail<ColourBlockControl>(H::LatencyColourId).CurrentColour(), ArgbColor(0xFFFF0000u));

    // Runs once with a bot and once with no client at all, on the row that was just set up for a
    // human. The setup must therefore undo the earlier state, hiding both cells and clearing the
    // region's manager and client.
    for (const bool bot : {true, false}) {
        SessionClient* client = nullptr;
        if (bot) {
            client = &Player(2, "bot", "Multi1");
            client->Bot = "easy";
        }
        H::SetupLatencyIndicator(*row, client, lobby.manager);
        EXPECT_FALSE(Shown(*row, H::LatencyIndicatorId)) << bot;
        EXPECT_FALSE(Shown(*row, H::LatencyRegionId)) << bot;
        EXPECT_EQ(region.Manager(), nullptr) << bot;
        EXPECT_EQ(region.Client(), nullptr) << bot;
    }
}

TEST_F(LobbySlotRowsTest, TheNameIconAndTooltipFollowWhoTheClientIs) {
    struct Case {
        bool bot;
        bool admin;
        bool verified;
        std::string icon;
        std::string tooltip;
    };
    // Being a bot outranks everything else, as the second case shows with all three flags set. For
    // humans the admin flag picks the first half of the icon name and the profile the second half,
    // while the tooltip depends on the profile alone: an anonymous admin keeps the row's own
    // template.
    const Case cases[] = {
        {true, false, false, "bot", "BOT_TOOLTIP"},
        {true, true, true, "bot", "BOT_TOOLTIP"},
        {false, true, true, "admin-registered", "REGISTERED_PLAYER_TOOLTIP"},
        {false, false, true, "player-registered", "REGISTERED_PLAYER_TOOLTIP"},
        {false, false, false, "player-anonymous", "ROW_TOOLTIP"},
        {false, true, false, "admin-anonymous", "ROW_TOOLTIP"},
    };
    for (const Case& c : cases) {
        auto row = MakeRow<TextLabelControl>();
        // Numbering from the current size gives the added clients distinct indices, which the
        // ClientIndex check below relies on.
        SessionClient& client = Player(static_cast<int32_t>(lobby.Session().Clients.size()) + 1, "x", "Multi0");
        if (c.bot) client.Bot = "easy";
        client.IsAdmin = c.admin;
        // A non-empty profile text is what makes a client count as registered here.
        if (c.verified) client.ProfileText = "fingerprint";
        H::SetupNameDecorations(*row, client, lobby.manager, nullptr);
        EXPECT_EQ(row->GetByIdOrFail<PictureControl>(H::NameIconId).ImageNameSource(), c.icon) << c.icon;
        auto& region = row->GetByIdOrFail<ClientTooltipRegionControl>(H::NameTooltipRegionId);
        EXPECT_EQ(region.TooltipTemplate, c.tooltip) << c.icon;
        EXPECT_EQ(region.ClientIndex(), client.Index);
        EXPECT_TRUE(Shown(*row, H::NameIconId));
    }
}

TEST_F(LobbySlotRowsTest, TheLocalPlayerEditsItsName) {
    Veltor::Testing::TempDirectory directory;
    LaunchArguments arguments;
    UserSettings settings{directory.Path() / "settings.yaml", arguments};
    auto row = MakeRow<TextInputControl>();
    SessionClient& me = Player(1, "Me", "Multi0");
    H::SetupEditableName(*row, me, lobby.manager, nullptr, settings);
    auto& input = row->GetByIdOrFail<TextInputControl>(H::NameId);
    EXPECT_EQ(input.Text(), "Me");
    EXPECT_TRUE(Shown(*row, H::NameId));
    EXPECT_FALSE(Shown(*row, H::SlotMenuButtonId));
    EXPECT_EQ(row->GetByIdOrFail<PictureControl>(H::NameIconId).ImageNameSource(), "player-anonymous")
        << "the decorations sit in the input";

    input.SetText("Other");
    EXPECT_TRUE(input.OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(input.Text(), "Me");
    // Text is trimmed before it is compared, so " Me " equals the current name and three spaces
    // count as empty. Either way the field returns to "Me" and nothing is sent.
    for (std::string_view typed : {"Me", "   ", " Me "}) {
        input.SetText(typed);
        input.OnFocusLost();
        EXPECT_EQ(input.Text(), "Me") << typed;
    }
    EXPECT_TRUE(lobby.Sent().empty());
    // The surrounding spaces are gone from the command too: "  New " is sent as "name New".
    input.SetText("  New ");
    input.OnFocusLost();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"name New"});
    // Changed after the setup call, so the input must ask the session for the client's state
    // rather than remember it.
    lobby.Session().Clients[0].State = ClientState::Ready;
    EXPECT_TRUE(input.IsDisabled());
}

TEST_F(LobbySlotRowsTest, LabelsShowTheMapsNameForABotAndTheSlotState) {
    auto row = MakeRow<TextLabelControl>();
    SessionClient& bot = Player(2, "Easy AI", "Multi1");
    bot.Bot = "easy";
    // The map is passed so that it can supply a text for the bot's name; where it has none, the
    // client's own name is shown.
    H::SetupNameLabel(*row, bot, lobby.manager, nullptr, &map);
    auto& label = row->GetByIdOrFail<TextLabelControl>(H::NameId);
    EXPECT_EQ(label.TextSource(), "Easy AI") << "the map has no text of its own for the name";
    EXPECT_TRUE(Shown(*row, H::NameId));

    SessionSlot slot;
    slot.Key = "Multi3";
    H::SetupSlotLabel(*row, slot, nullptr);
    EXPECT_EQ(label.TextSource(), "label-open-slot");
    slot.Closed = true;
    H::SetupSlotLabel(*row, slot, nullptr);
    EXPECT_EQ(label.TextSource(), "label-closed-slot");
    // The slot is still marked closed here, yet the occupant's name wins over the slot's state.
    H::SetupSlotLabel(*row, slot, &bot);
    EXPECT_EQ(label.TextSource(), "Easy AI");
    EXPECT_FALSE(Shown(*row, H::SlotMenuButtonId));
}

TEST_F(LobbySlotRowsTest, TheSlotMenuOpensClosesAndFillsWithTheMapsBots) {
    Player(1, "me", "Multi0").IsAdmin = true;
    SessionSlot slot;
    slot.Key = "Multi1";
    slot.AllowsBots = true;
    // The session needs the slot as well, since the options judge open and closed by what the
    // session holds when they are asked.
    lobby.Session().Slots.Add(slot.Key, slot);

    // No occupant and an empty bot list: the open and close entries come in one group, and an
    // empty group stands in for the bots.
    auto groups = H::SlotMenuGroups(slot, nullptr, lobby.manager, &map, {});
    ASSERT_EQ(groups.Count(), 2u);
    // Copies the list, because groups is assigned again below while these options are still used
    // after that.
    const auto states = *groups.Find("label-slot-group");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]->Command(), "slot_open Multi1");
    EXPECT_EQ(states[1]->Command(), "slot_close Multi1");
    EXPECT_TRUE(states[0]->IsSelected());
    EXPECT_FALSE(states[1]->IsSelected());
    ASSERT_TRUE(groups.Find("label-no-bots-group")) << "a map without bots shows the empty group";
    EXPECT_TRUE(groups.Find("label-no-bots-group")->empty());

    const std::vector<MapBot> bots = {{"easy", "Easy AI"}, {"hard", "Hard AI"}};
    SessionClient& occupant = Player(4, "Hard AI", "Multi1");
    occupant.Bot = "hard";
    // The occupant's bot type, "hard", decides which bot entry is selected; the order of the list
    // decides where it appears.
    groups = H::SlotMenuGroups(slot, &occupant, lobby.manager, &map, bots);
    const auto& offered = *groups.Find("label-bots-group");
    ASSERT_EQ(offered.size(), 2u);
    // The command names the slot, then the index of the admin who will control the bot, then the
    // bot type: Multi1, 1 and easy.
    EXPECT_EQ(offered[0]->Command(), "slot_bot Multi1 1 easy") << "the first admin's index";
    EXPECT_EQ(offered[0]->Title(), "Easy AI");
    EXPECT_FALSE(offered[0]->IsSelected());
    EXPECT_TRUE(offered[1]->IsSelected());
    // This option was built while the slot was empty, and it changes its answer because client 4
    // has since joined in Multi1.
    EXPECT_FALSE(states[0]->IsSelected()) << "an occupied slot is not open";

    // Without permission for bots the whole group disappears, even though two bots are offered,
    // and only the open and close group remains.
    slot.AllowsBots = false;
    EXPECT_EQ(H::SlotMenuGroups(slot, nullptr, lobby.manager, &map, bots).Count(), 1u);
}

TEST_F(LobbySlotRowsTest, ThePlayerMenuShowsOnlyForTheAdminOnOthers) {
    SessionClient& me = Player(1, "me", "Multi0");
    Player(2, "other", "Multi1");
    auto own = MakeRow<TextLabelControl>();
    auto others = MakeRow<TextLabelControl>();
    // Both buttons are set up while the viewer is an ordinary player, so the later expectations
    // show visibility being worked out again on request.
    H::SetupPlayerMenuButton(*own, &lobby.Session().Clients[0], lobby.manager, nullptr, *panel, {}, {});
    H::SetupPlayerMenuButton(*others, &lobby.Session().Clients[1], lobby.manager, nullptr, *panel, {}, {});
    EXPECT_FALSE(Shown(*own, H::PlayerMenuButtonId));
    EXPECT_FALSE(Shown(*others, H::PlayerMenuButtonId)) << "the viewer is not admin";
    // The name is hidden on this row even while the button is too, so the setup call suits only
    // rows that are meant to show the menu.
    EXPECT_FALSE(Shown(*others, H::NameId));
    // Admin rights bring up the menu on the other player's row but never on the viewer's own.
    me.IsAdmin = true;
    EXPECT_FALSE(Shown(*own, H::PlayerMenuButtonId));
    EXPECT_TRUE(Shown(*others, H::PlayerMenuButtonId));
    auto& button = others->GetByIdOrFail<ChoiceButtonControl>(H::PlayerMenuButtonId);
    EXPECT_FALSE(button.IsDisabled());
    // It is the viewer's readiness that disables the button; the other player's state is
    // untouched.
    me.State = ClientState::Ready;
    EXPECT_TRUE(button.IsDisabled());
}

TEST_F(LobbySlotRowsTest, ThePlayerMenuRemovesAfterConfirmationAndOffersTheOtherEntries) {
    Player(1, "me", "Multi0").IsAdmin = true;
    SessionClient& other = Player(2, "other", "Multi1");
    std::vector<std::string> steps;
    // Builds the menu afresh on every call, because its entries are chosen from the settings and
    // the player's slot as they are at that moment.
    const auto options = [&] {
        return H::PlayerMenuOptions(
            other, lobby.manager, *panel, [&] { steps.push_back("before"); }, [&] { steps.push_back("after"); });
    };
    struct Case {
        bool adminActions;
        bool spectators;
        bool slotted;
        std::vector<std::string> titles;
    };
    // Kick is offered in all five cases. Transfer needs admin actions to be allowed, and the move
    // needs both spectators to be allowed and a slot to leave, which is why the fourth case lacks
    // it.
    const Case cases[] = {
        {false, false, true, {"Kick"}},
        {true, false, true, {"Kick", "Transfer Admin"}},
        {false, true, true, {"Kick", "Move to Spectator"}},
        {true, true, false, {"Kick", "Transfer Admin"}},
        {true, true, true, {"Kick", "Transfer Admin", "Move to Spectator"}},
    };
    for (const Case& c : cases) {
        lobby.Session().GlobalSettings.AllowsAdminActions = c.adminActions;
        lobby.Session().GlobalSettings.AllowsSpectators = c.spectators;
        other.Slot = c.slotted ? std::optional<std::string>("Multi1") : std::nullopt;
        std::vector<std::string> titles;
        for (const auto& option : options()) titles.push_back(option->Title);
        EXPECT_EQ(titles, c.titles) << c.adminActions << c.spectators << c.slotted;
    }
    // Relies on the settings left by the last case, which allows everything; a different last case
    // would shift or remove the entries at 1 and 2.
    const auto all = options();
    // Transfer and move send their commands at once. They call neither of the two hooks, as steps
    // holds only "before" after the kick entry is clicked.
    all[1]->OnClick();
    all[2]->OnClick();
    EXPECT_EQ(lobby.Sent(), (std::vector<std::string>{"make_admin 2", "move_to_spectators 2"}));

    all[0]->OnClick();
    // Has to be an assertion that stops the test, since the steps below reach into the dialog that
    // should now be open.
    ASSERT_EQ(windows.opened, std::vector<std::string>{"REMOVE_PLAYER_PANEL"});
    EXPECT_EQ(steps, std::vector<std::string>{"before"});
    EXPECT_TRUE(lobby.Sent().empty()) << "nothing before the confirmation";
    // Ticking the ban box is what puts True at the end of the kick command. The second hook runs
    // only on acceptance, so "after" joins the steps here.
    InDialog<ToggleBoxControl>(RemovePlayerConfirmPanel::BanCheckBoxId).Activated();
    InDialog(RemovePlayerConfirmPanel::AcceptButtonId).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"kick 2 True"});
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
}

} // namespace LobbySlotRowsTests
} // namespace Veltor::Common
