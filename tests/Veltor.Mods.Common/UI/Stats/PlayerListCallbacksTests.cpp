/*
 * Exercises the callbacks that fill a player list's header, participant rows, spectator rows and
 * team totals, bound to bare controls instead of a loaded panel. The fixture builds a session of
 * five clients and a world of four participants; participant i belongs to client i + 1, so
 * position 2 means client 3. Tests read the controls' source functions, often changing session or
 * world state between two reads, because the sources look it up when asked. Action buttons open
 * dialogs whose buttons send lobby commands, compared as text. The vote, the kick right and the
 * mute set are shared beyond one fixture, so TearDown puts them back.
 */
#include "Veltor.Mods.Common/UI/Stats/PlayerListCallbacks.h"

#include "Veltor.Game/Application/Matches/KickRightQuery.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Chat/ChatMuteSet.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PlayerListCallbacksTests {

using Callbacks = PlayerListCallbacks;

class PlayerListCallbacksTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"players.ftl"};
        Localization::Shared().Initialize("en", files, playerTexts);
        root.SetLoader(&registry);
        // The query reads the host member at each call, so a test grants or takes away the kick
        // right by assigning host, even after rows exist.
        KickRightQuery::InstallForTesting([this] { return host; });
        ChatMuteSet::Clear();
        // Client 1 is local and plays participant 0; 2 is a bot; 3 and 4
        // are humans, 5 a spectator.
        lobby.AddClient(1, "Me").Slot = "Multi0";
        lobby.AddClient(2, "Bot").Bot = "easy";
        lobby.AddClient(3, "Three").Slot = "Multi2";
        lobby.AddClient(4, "Four").Slot = "Multi3";
        lobby.AddClient(5, "Watcher");
        // Clients are stored in the order they were added, so position 1 is client 2, the bot.
        // Client 5 gets no slot, which is what makes it a spectator.
        lobby.Session().Clients[1].Slot = "Multi1";
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int32_t index : {1, 2, 3, 4}) {
            ParticipantSetup setup;
            setup.ClientIndex = index;
            setup.FactionName = "north";
            setup.DisplayFactionName = "random";
            // Gives each participant its own colour. The sum carries out of the low byte: client 3
            // gets 0xFF0000FF + 3 = 0xFF000102.
            setup.Colour = ArgbColor(0xFF0000FFu + static_cast<uint32_t>(index));
            if (index == 2) setup.BotType = "easy";
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            // The raw pointer is taken before the owning list moves into the world below; the
            // objects stay where they are, so it remains valid while the world keeps them.
            participants.push_back(all.back().get());
        }
        world.SetParticipants(std::move(all), participants[0]);
        panelState->Manager = &lobby.manager;
        panelState->World = &world;
        // The result differs from the argument, so a test can tell Restore(Mode(0)), which records
        // 10, from Restore(0).
        panelState->Mode = [this](int32_t mode) {
            modes.push_back(mode);
            return mode + 10;
        };
        panelState->Restore = [this](int32_t mode) { restored.push_back(mode); };
        // The panel state is filled in before the header state is made from it.
        // SelectorsOfThePanel expects the result to name client 1 and participants[0] as the local
        // ones.
        header = Callbacks::MakeHeaderState(panelState);
        header->MutedTooltip = "muted";
        header->UnmutedTooltip = "unmuted";
        header->ActionTooltipP = "P";
        header->ActionTooltipQ = "Q";
    }
    // The installed query captures this fixture and root points at its registry, so both links are
    // cut here, before the members are destroyed.
    void TearDown() override {
        CommandNameDispatcher::SetActiveVote({});
        KickRightQuery::InstallForTesting({});
        ChatMuteSet::Clear();
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    // Owns its controls through shared pointers, so a Row can be returned by value while the
    // addresses handed to the install functions stay the same.
    struct Row {
        std::shared_ptr<TextLabelControl> name = std::make_shared<TextLabelControl>();
        std::shared_ptr<PictureControl> flag = std::make_shared<PictureControl>();
        std::shared_ptr<TextLabelControl> number = std::make_shared<TextLabelControl>();
        std::shared_ptr<ToggleBoxControl> mute = std::make_shared<ToggleBoxControl>();
        std::shared_ptr<ClickableControl> action = std::make_shared<ClickableControl>();
    };
    // Binds a fresh row to participants[i]. Without a statistic argument an empty function is
    // passed on, which suits tests that never read the number.
    Row ParticipantRow(std::size_t i, std::function<std::optional<int32_t>()> statistic = {}) {
        Row row;
        Callbacks::InstallParticipantRow(
            {row.name.get(), row.flag.get(), row.number.get(), row.mute.get(), row.action.get()}, *participants[i],
            header, std::move(statistic));
        return row;
    }
    // The font and width matter because the name's text is fitted to the label: ten characters at
    // the fake font's 10 pixels fill these 100.
    Row SpectatorRow(int32_t clientIndex) {
        Row row;
        row.name->FontName = "Regular";
        row.name->Bounds.Width = 100;
        Callbacks::InstallSpectatorRow({row.name.get(), row.mute.get(), row.action.get()}, clientIndex, header);
        return row;
    }
    // Dereferences the lookup directly, so the client must still be in the session. Tests that
    // remove a client read through the row afterwards, not through this.
    SessionClient& Client(int32_t index) { return *lobby.Session().ClientWithIndex(index); }

    Veltor::Testing::MemoryFileSystem playerTexts{{"players.ftl", "player-list-left = left\n"}};
    Veltor::Testing::TestLayoutContent layouts{{{"ui/player-dialogs.yaml", KickDialogTesting::DialogTemplates}},
                                               &KickDialogTesting::RegisterDialogTypes};
    // Built on layouts, which therefore has to be declared before it.
    LayoutRegistry registry{layouts};
    LobbyTesting::LobbyManager lobby;
    SimulationWorld world{WorldKind::Match};
    std::vector<ParticipantObject*> participants;
    std::shared_ptr<Callbacks::PanelState> panelState = std::make_shared<Callbacks::PanelState>();
    std::shared_ptr<Callbacks::HeaderState> header;
    std::vector<int32_t> modes;
    std::vector<int32_t> restored;
    bool host = false;
};

TEST_F(PlayerListCallbacksTest, TheHeaderFollowsTheLocalOutcome) {
    struct Case {
        int32_t outcome;
        bool checked;
        std::string mark;
        std::string text;
        uint32_t colour;
    };
    ToggleBoxControl box;
    TextLabelControl status;
    std::vector<std::string> entries = {"First goal", "Second goal"};
    // Installed once for all three outcomes, so the loop shows that the sources follow the
    // participant's outcome rather than a value stored at installation.
    Callbacks::InstallHeader(box, status, header, {"won", "lost", "playing"}, [&entries] { return entries; });
    for (const Case& c : std::vector<Case>{{1, true, box.MarkKind, "won", 0xFF32CD32u},
                                           {2, true, "cross", "lost", 0xFFFF0000u},
                                           {0, false, box.MarkKind, "playing", 0xFFFFFFFFu}}) {
        participants[0]->SetOutcome(c.outcome);
        EXPECT_EQ(box.CheckedSource(), c.checked) << c.outcome;
        // The mark is compared for a decided match alone; while the outcome is 0 the box is
        // unchecked.
        if (c.outcome != 0) {
            EXPECT_EQ(box.MarkKindSource(), c.mark) << c.outcome;
        }
        EXPECT_EQ(status.TextSource(), c.text) << c.outcome;
        EXPECT_EQ(status.TextColourSource(), ArgbColor(c.colour)) << c.outcome;
    }
    EXPECT_EQ(box.LabelTextSource(), "First goal");
    // The label shows the first entry, so an emptied list must give an empty text instead of
    // reading past the end.
    entries.clear();
    EXPECT_EQ(box.LabelTextSource(), "");
}

TEST_F(PlayerListCallbacksTest, MuteAndActionShowOnlyForOthersWhoCanBeActedOn) {
    struct Case {
        const char* name;
        bool host;
        int32_t localOutcome;
        std::vector<bool> mute;   // participants of clients 1..4
        std::vector<bool> action; // the same
    };
    // Participant 0 is the local one and participant 1 the bot, so their columns are false
    // throughout. Leaving the match costs a plain client the action but not the mute; the host
    // keeps both.
    const std::vector<Case> cases = {
        {"client, playing", false, 0, {false, false, true, true}, {false, false, true, true}},
        {"client, out of the match", false, 2, {false, false, true, true}, {false, false, false, false}},
        {"host, out of the match", true, 2, {false, false, true, true}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        host = c.host;
        participants[0]->SetOutcome(c.localOutcome);
        for (std::size_t i = 0; i < 4; ++i) {
            Row row = ParticipantRow(i);
            EXPECT_EQ(row.mute->IsVisible(), c.mute[i]) << c.name << " participant " << i;
            EXPECT_EQ(row.action->IsVisible(), c.action[i]) << c.name << " participant " << i;
        }
        Row spectator = SpectatorRow(5);
        EXPECT_TRUE(spectator.mute->IsVisible()) << c.name;
        // The spectator's button follows the same rule as the human participants' buttons: the
        // local participant still plays, or the local client is host.
        EXPECT_EQ(spectator.action->IsVisible(), c.localOutcome == 0 || c.host) << c.name;
        EXPECT_FALSE(SpectatorRow(1).action->IsVisible()) << c.name << ": the local client's own row";
        EXPECT_FALSE(SpectatorRow(1).mute->IsVisible()) << c.name;
    }
}

TEST_F(PlayerListCallbacksTest, APendingVoteShowsTheActionOnlyForItsTarget) {
    // The vote is aimed at client 3, which is participant 2. Participant 3 is client 4, so its
    // button hides until the vote is over.
    CommandNameDispatcher::SetActiveVote({true, 3});
    EXPECT_TRUE(ParticipantRow(2).action->IsVisible());
    EXPECT_FALSE(ParticipantRow(3).action->IsVisible());
    // On the host a participant out of the match fails the row test, so
    // the vote no longer narrows its action.
    host = true;
    participants[3]->SetOutcome(1);
    EXPECT_TRUE(ParticipantRow(3).action->IsVisible());
}

TEST_F(PlayerListCallbacksTest, AdminsAreActedOnOnlyWhenTheSessionAllowsIt) {
    // An admin is out of reach until the session setting allows it. The setting does not override
    // a lost connection: once client 3 is Dropped, action and mute both go.
    Client(3).IsAdmin = true;
    EXPECT_FALSE(ParticipantRow(2).action->IsVisible());
    lobby.Session().GlobalSettings.AllowsAdminActions = true;
    EXPECT_TRUE(ParticipantRow(2).action->IsVisible());
    Client(3).State = ClientState::Dropped;
    EXPECT_FALSE(ParticipantRow(2).action->IsVisible());
    EXPECT_FALSE(ParticipantRow(2).mute->IsVisible());
    // A participant whose client the session lost shows neither.
    lobby.Session().Clients.erase(lobby.Session().Clients.begin() + 3);
    // Position 3 held client 4, the client of participant 3. The participant is still in the
    // world, so the row has to cope with finding no client for it.
    EXPECT_FALSE(ParticipantRow(3).mute->IsVisible());
    EXPECT_FALSE(ParticipantRow(3).action->IsVisible());
}

TEST_F(PlayerListCallbacksTest, MutingTwiceUnmutesAndTheSetOutlivesThePanel) {
    {
        Row row = ParticipantRow(2);
        EXPECT_FALSE(row.mute->CheckedSource());
        EXPECT_EQ(row.mute->HintTextSource(), "unmuted");
        // Activating changes the shared set, and the same row's check and hint follow at once
        // without being installed again.
        row.mute->Activated();
        EXPECT_TRUE(row.mute->CheckedSource());
        EXPECT_EQ(row.mute->HintTextSource(), "muted");
    }
    // A new panel's rows see the same set.
    Row again = ParticipantRow(2);
    EXPECT_TRUE(again.mute->CheckedSource());
    // The set is keyed by client index, so participant 2 is found under 3.
    EXPECT_TRUE(ChatMuteSet::Contains(3));
    again.mute->Activated();
    EXPECT_FALSE(again.mute->CheckedSource());
    EXPECT_FALSE(ChatMuteSet::Contains(3));
}

TEST_F(PlayerListCallbacksTest, RowsShowColourFlagAndNumbers) {
    std::optional<int32_t> value = 7;
    Row row = ParticipantRow(2, [&value] { return value; });
    EXPECT_EQ(row.name->TextColourSource(), ArgbColor(0xFF0000FFu + 3));
    EXPECT_EQ(row.number->TextSource(), "7");
    // A statistic that has no value reads as 0, not as an empty text.
    value.reset();
    EXPECT_EQ(row.number->TextSource(), "0");
    // The local participant plays on and is no ally: the shown faction.
    EXPECT_EQ(row.flag->ImageNameSource(), "random");
    EXPECT_EQ(row.flag->ImageCollectionSource(), std::string(Callbacks::FlagCollection));
    // Once the local participant has lost, a newly built row shows the true faction, north, in
    // place of the displayed one.
    participants[0]->SetOutcome(2);
    EXPECT_EQ(ParticipantRow(2).flag->ImageNameSource(), "north");

    TextLabelControl groupHeader, total;
    std::vector<int32_t> values;
    Callbacks::InstallGroup(groupHeader, total, "Team 1", [&values] { return values; });
    EXPECT_EQ(groupHeader.TextSource(), "Team 1");
    EXPECT_EQ(total.TextSource(), "0") << "no member has statistics";
    values = {3, 4};
    EXPECT_EQ(total.TextSource(), "7");
    EXPECT_EQ(Callbacks::TeamOf(*participants[2], &lobby.Session()), 0);
    // The team comes from the client's entry in the session. It is 0 before a value is set, and 0
    // again when there is no session to ask.
    Client(3).SlotValueB = 2;
    EXPECT_EQ(Callbacks::TeamOf(*participants[2], &lobby.Session()), 2);
    EXPECT_EQ(Callbacks::TeamOf(*participants[2], nullptr), 0);
}

TEST_F(PlayerListCallbacksTest, ASpectatorWhoLeftShowsTheSuffixAndALongNameIsShortened) {
    // The fake font is 10 pixels a character; the label is 100 wide.
    Row row = SpectatorRow(5);
    EXPECT_EQ(row.name->TextSource(), "Watcher");
    // The suffix has 7 characters, 70 of the 100 pixels, so just 30 are left for the name and even
    // Watcher no longer fits whole.
    Client(5).State = ClientState::Dropped;
    const std::string suffix = Callbacks::SpectatorSuffix(Client(5));
    EXPECT_EQ(suffix, " (left)");
    EXPECT_EQ(row.name->TextSource(), Callbacks::ShortenedName("Watcher", suffix, 100, "Regular"));
    // The name is read again from the session. It is too long for the label and holds a control
    // character; the suffix must survive the shortening.
    Client(5).Name = "A very long name\x01 indeed";
    const std::string shown = row.name->TextSource().value_or("");
    EXPECT_TRUE(shown.ends_with(suffix));
    // Width is counted in UTF-16 units times 10 pixels, so at most ten units may be shown, suffix
    // included.
    EXPECT_LE(static_cast<int32_t>(ToUtf16Units(shown).size()) * 10, 100) << shown;
    EXPECT_FALSE(row.action->IsVisible()) << "no action for a client who left";
    EXPECT_FALSE(row.mute->IsVisible());
    // Client 5 was added last, so this removes the spectator while its row still exists.
    lobby.Session().Clients.pop_back();
    EXPECT_EQ(row.name->TextSource(), std::nullopt) << "a missing client shows nothing";
}

TEST_F(PlayerListCallbacksTest, TheDialogsSendTheKickAndVoteCommands) {
    // The admin acting on a spectator: a direct kick, without a ban.
    host = true;
    Row spectator = SpectatorRow(5);
    EXPECT_EQ(spectator.action->HintTextSource(), "Q");
    spectator.action->Activated();
    // Opening the dialog calls Mode(1); closing it by a button adds Mode(0), hence the pairs {1,
    // 0} below.
    EXPECT_EQ(modes, std::vector<int32_t>{1});
    ASSERT_NE(root.TopWindow(), nullptr);
    EXPECT_EQ(root.TopWindow()->Id, StandardDialogIds::TwoButtonTemplate);
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Confirm).Activated();
    // Sent() hands over what was sent since the previous call, so the result is kept here for the
    // two checks that need it.
    const std::vector<std::string> kick = lobby.Sent();
    EXPECT_EQ(kick, std::vector<std::string>{"kick 5 false"});
    EXPECT_EQ(kick[0].size() - std::string("5false").size(), 6u) << "the command word and two blanks";
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 0}));
    // The direct kick returns to mode 0 without calling Restore, unlike the confirmed vote further
    // down.
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(root.TopWindow(), nullptr);
    modes.clear();

    // A client with a vote pending: three buttons; the third closes the
    // window first and votes against.
    host = false;
    restored.clear();
    CommandNameDispatcher::SetActiveVote({true, 3});
    Row three = ParticipantRow(2);
    three.action->Activated();
    ASSERT_NE(root.TopWindow(), nullptr);
    EXPECT_EQ(root.TopWindow()->Id, StandardDialogIds::ThreeButtonTemplate);
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Other).Activated();
    EXPECT_EQ(root.TopWindow(), nullptr);
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"vote_kick 3 false"});
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 0}));

    // No vote yet: two buttons, the confirmation votes for the kick.
    CommandNameDispatcher::SetActiveVote({});
    modes.clear();
    restored.clear();
    // The same row is used after the vote was cleared, so the choice between two and three buttons
    // is made at the click, not at installation.
    three.action->Activated();
    EXPECT_EQ(root.TopWindow()->Id, StandardDialogIds::TwoButtonTemplate);
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Confirm).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"vote_kick 3 true"});
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(restored, std::vector<int32_t>{10}) << "restore(mode(0))";

    // Cancel sends nothing.
    modes.clear();
    three.action->Activated();
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Cancel).Activated();
    EXPECT_TRUE(lobby.Sent().empty());
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 0}));
}

TEST_F(PlayerListCallbacksTest, SelectorsOfThePanel) {
    // The second argument is the local client's index. A client that is local, a bot or Dropped is
    // refused; client 3 passes until its state changes.
    EXPECT_FALSE(Callbacks::CanBeActedOn(Client(1), 1)) << "the local client";
    EXPECT_FALSE(Callbacks::CanBeActedOn(Client(2), 1)) << "a bot";
    EXPECT_TRUE(Callbacks::CanBeActedOn(Client(3), 1));
    Client(3).State = ClientState::Dropped;
    EXPECT_FALSE(Callbacks::CanBeActedOn(Client(3), 1));
    EXPECT_EQ(header->LocalClient, 1);
    EXPECT_EQ(header->LocalClientParticipant, participants[0]);
    // The prefix brings its own trailing blank; the function adds the index, one more blank and
    // the flag as a word.
    EXPECT_EQ(Callbacks::ClientFlagCommand("kick ", 12, true), "kick 12 true");
}

} // namespace PlayerListCallbacksTests
} // namespace Veltor::Common
