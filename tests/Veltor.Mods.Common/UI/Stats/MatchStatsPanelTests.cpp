/*
 * Builds the in-match statistics panel over hand-made widgets and checks its rows, factions,
 * objective strip, mute toggles and kick buttons. SetUp fills a lobby with clients and lays out
 * the widget tree, Build adds the participants to the world, and Open creates the panel from all
 * three. The tests then read the rows back as strings through Rows, press controls found through
 * In, and look at the commands waiting in the lobby's manager and at the menu callbacks noted in
 * menu. Build has to come before Open, and Open before Rows or In.
 */
#include "Veltor.Mods.Common/UI/Stats/MatchStatsPanel.h"

#include "Veltor.Game/Application/Matches/KickRightQuery.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/UI/Chat/ChatMuteSet.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Stats/PlayerListCallbacks.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/Server/LobbyFixture.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace MatchStatsPanelTests {

using Panel = MatchStatsPanel;

using KickDialogTesting::AddChildWidget;

// One participant of the match: its client, team and score (none: no
// statistics).
struct Member {
    int32_t client;
    std::optional<int32_t> score;
    bool bot = false;
};

// Clients 1 (local), 2 (a bot), 3 and 4 humans, 6 a spectator, 7 a
// spectator who left.
class StatsPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    // Clears or replaces the process-wide state the panel reads, namely texts, mute set and kick
    // right, so that no earlier test shows through. The kick right is asked through a function
    // that reads admin, which lets a test change it while the panel is open.
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"stats.ftl"};
        Localization::Shared().Initialize("en", files, statsTexts);
        root.SetLoader(&registry);
        ChatMuteSet::Clear();
        KickRightQuery::InstallForTesting([this] { return admin; });
        lobby.AddClient(1, "Me").Slot = "Multi0";
        lobby.AddClient(2, "Bot").Bot = "easy";
        lobby.AddClient(3, "Three").Slot = "Multi2";
        lobby.AddClient(4, "Four").Slot = "Multi3";
        lobby.AddClient(6, "Watcher");
        lobby.AddClient(7, "Gone").State = static_cast<ClientState>(1000);
        // Client 2 gets its slot by position, as the second entry of the list. Having a slot is
        // what sets the players apart from clients 6 and 7, which are listed as spectators.
        lobby.Session().Clients[1].Slot = "Multi1";

        widget->Bounds = IntRect(0, 0, 400, 300);
        panel->AddChild(widget);
        // Strip, header and list are stacked at 0, 40 and 60, with heights of 40, 20 and 200. The
        // tests of the hidden strip calculate from these numbers.
        strip = AddChildWidget<ContainerWidget>(*widget, Panel::ObjectiveStripId, {0, 0, 400, 40});
        check = AddChildWidget<ToggleBoxControl>(*strip, Panel::ObjectiveCheckId);
        status = AddChildWidget<TextLabelControl>(*strip, Panel::ObjectiveStatusId);
        header = AddChildWidget<ContainerWidget>(*widget, Panel::StatsHeaderId, {0, 40, 400, 20});
        muteHeader = AddChildWidget<TextLabelControl>(*header, Panel::MuteHeaderId);
        list = AddChildWidget<ScrollAreaControl>(*widget, Panel::PlayerListId, {0, 60, 400, 200});
        // The three row templates start as children of the list. The panel takes them out when it
        // opens and fills the list with rows made from them.
        auto team = AddChildWidget<ListRowControl>(*list, Panel::TeamTemplateId);
        AddChildWidget<TextLabelControl>(*team, Panel::TeamNameId);
        AddChildWidget<TextLabelControl>(*team, Panel::TeamScoreId);
        auto player = AddChildWidget<ContainerWidget>(*list, Panel::PlayerTemplateId);
        AddChildWidget<TextLabelControl>(*player, Panel::NameId);
        AddChildWidget<PictureControl>(*player, Panel::FlagId);
        AddChildWidget<TextLabelControl>(*player, Panel::FactionId);
        AddChildWidget<TextLabelControl>(*player, Panel::ScoreId);
        AddChildWidget<ToggleBoxControl>(*player, Panel::MuteId);
        AddChildWidget<ClickableControl>(*player, Panel::KickId);
        auto spectator = AddChildWidget<ContainerWidget>(*list, Panel::SpectatorTemplateId);
        AddChildWidget<TextLabelControl>(*spectator, Panel::NameId, {0, 0, 200, 20});
        AddChildWidget<ToggleBoxControl>(*spectator, Panel::MuteId);
        AddChildWidget<ClickableControl>(*spectator, Panel::KickId);
    }
    // The panel goes first, while the widgets and the world it refers to are still there. The
    // installed kick query captures this fixture and has to be removed before the fixture ends,
    // and the active vote and mute set are cleared because they outlive the panel.
    void TearDown() override {
        stats.reset();
        CommandNameDispatcher::SetActiveVote({});
        KickRightQuery::InstallForTesting({});
        ChatMuteSet::Clear();
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    // The participants in this order, the first local unless told otherwise.
    void Build(const std::vector<Member>& members, bool local = true) {
        // The world takes ownership of the participants, while the participants member keeps plain
        // pointers in the same order. That member is not cleared here, so Build is meant to run
        // once in a test.
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const Member& m : members) {
            ParticipantSetup setup;
            setup.ClientIndex = m.client;
            setup.DisplayName = "P" + std::to_string(m.client);
            setup.FactionName = "north";
            // Client 3 shows "random" although its real faction is "north", so the two can be told
            // apart in the faction test.
            setup.DisplayFactionName = m.client == 3 ? "random" : "north";
            if (m.bot) setup.BotType = "easy";
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            participants.push_back(all.back().get());
        }
        // The participants are handed to the world before their entities are built. With local
        // false nobody is the local participant, which makes the session a spectator's.
        world.SetParticipants(std::move(all), local ? participants[0] : nullptr);
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::vector<std::unique_ptr<Object>> parts;
            // Without a score the participant gets neither experience nor statistics, and the
            // panel lists it with 0.
            if (members[i].score) {
                auto experience = std::make_unique<ParticipantExperience>();
                experience->SetTotal(*members[i].score);
                parts.push_back(std::move(experience));
                parts.push_back(std::make_unique<ParticipantStatistics>());
            }
            // Only the first participant gets an entry list. It is the local one unless Build is
            // told otherwise, and its objective is the one the strip shows.
            if (i == 0) parts.push_back(std::make_unique<IndexedEntryList>(&entryConfig, participants[0]));
            participants[i]->BuildParticipantEntity(std::move(parts));
        }
    }
    // The callbacks only write down what the panel asks of the menu: "hide" or "show" around a
    // dialog, and "close".
    void Open() {
        stats = std::make_unique<Panel>(
            *widget, world, lobby.manager, [this](bool hide) { menu.push_back(hide ? "hide" : "show"); },
            [this] { menu.push_back("close"); });
    }
    // Each row of the list: "team:<name>=<score>", "<name>=<score>" or "spectator:<name>".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& row : list->Children()) {
            // Calls the label's source anew each time, so Rows reflects the current scores. A
            // missing label, source or text gives an empty string, as in "team:Spectators=", whose
            // header has no score.
            auto text = [&row](std::string_view id) {
                auto* label = row->GetById<TextLabelControl>(id);
                return label != nullptr && label->TextSource ? label->TextSource().value_or("") : "";
            };
            // The kind of a row is read from its make-up: team headers are ListRowControls, player
            // rows have a score label, and what remains is a spectator.
            if (TypeCast<ListRowControl>(row.get()) != nullptr)
                rows.push_back("team:" + text(Panel::TeamNameId) + "=" + text(Panel::TeamScoreId));
            else if (row->GetById(Panel::ScoreId) != nullptr)
                rows.push_back(text(Panel::NameId) + "=" + text(Panel::ScoreId));
            else
                rows.push_back("spectator:" + text(Panel::NameId));
        }
        return rows;
    }
    WidgetNode& RowOf(std::size_t i) { return *list->Children().at(i); }
    // The index counts every row of the list, team and spectator headers included.
    template <class T>
    T& In(std::size_t row, std::string_view id) {
        return RowOf(row).GetByIdOrFail<T>(id);
    }
    // Empties the queue after reading it, so a second call returns only what was sent since the
    // first.
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const CommandRecord& record : lobby.manager.ImmediateCommands())
            texts.push_back(record.TargetText().value_or("<none>"));
        lobby.manager.TakeImmediateCommands();
        return texts;
    }

    // The "left" text is what turns client 7's row into "Gone (left)".
    Veltor::Testing::MemoryFileSystem statsTexts{{"stats.ftl", "label-team-name = Team { $team }\n"
                                                               "label-no-team = No team\n"
                                                               "label-spectators = Spectators\n"
                                                               "label-mission-in-progress = Playing\n"
                                                               "label-mission-accomplished = Won\n"
                                                               "label-mission-failed = Lost\n"
                                                               "player-list-left = left\n"}};
    Veltor::Testing::TestLayoutContent layouts{{{"ui/stats-dialogs.yaml", KickDialogTesting::DialogTemplates}},
                                               &KickDialogTesting::RegisterDialogTypes};
    LayoutRegistry registry{layouts};
    LobbyTesting::LobbyManager lobby;
    SimulationWorld world{WorldKind::Match};
    IndexedEntryListConfig entryConfig;
    std::vector<ParticipantObject*> participants;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> strip;
    std::shared_ptr<ToggleBoxControl> check;
    std::shared_ptr<TextLabelControl> status;
    std::shared_ptr<ContainerWidget> header;
    std::shared_ptr<TextLabelControl> muteHeader;
    std::shared_ptr<ScrollAreaControl> list;
    std::unique_ptr<Panel> stats;
    std::vector<std::string> menu;
    bool admin = false;
};

TEST_F(StatsPanelTest, TeamsAreOrderedByTheirTotalAndMembersByScore) {
    // Team 1: clients 1 and 4; team 2: 3 and the bot; 5 has no client (team 0).
    lobby.Session().ClientWithIndex(1)->SlotValueB = 1;
    // SlotValueB is the team number the panel groups by. Team 2 totals 50 + 0 and team 1 totals 30
    // + 10, so team 2 comes first. Client 5 isn't in the lobby and falls into the group without a
    // team.
    lobby.Session().ClientWithIndex(4)->SlotValueB = 1;
    lobby.Session().ClientWithIndex(2)->SlotValueB = 2;
    lobby.Session().ClientWithIndex(3)->SlotValueB = 2;
    Build({{1, 10}, {2, 50}, {3, std::nullopt}, {4, 30}, {5, 5}});
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"team:Team 2=50", "P2=50", "P3=0", "team:Team 1=40", "P4=30", "P1=10",
                                                "team:No team=5", "P5=5", "team:Spectators=", "spectator:Watcher",
                                                "spectator:Gone (left)"}));
    // Scores are read at every draw.
    participants[0]->ParticipantEntity()->GetOrDefault<ParticipantExperience>()->SetTotal(45);
    // The new total is 45 + 30 = 75, more than team 2's 50, yet the header is still at row 3: the
    // texts are live, but the order stays as it was when the panel opened.
    EXPECT_EQ(Rows()[3], "team:Team 1=75");
}

TEST_F(StatsPanelTest, OneGroupAddsNoTeamHeader) {
    Build({{1, 10}, {3, 20}, {4, std::nullopt}});
    // Keeps clients 1 to 4 and drops 6 and 7, the two spectators, so their header has no reason to
    // appear either.
    lobby.Session().Clients.resize(4);
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"P3=20", "P1=10", "P4=0"})) << "and no spectators";
}

TEST_F(StatsPanelTest, TheFactionShowsOnlyWhatTheViewerMayKnow) {
    Build({{1, 0}, {3, 0}});
    Open();
    EXPECT_EQ(In<TextLabelControl>(1, Panel::FactionId).TextSource(), "random") << "an undecided opponent";
    EXPECT_EQ(In<TextLabelControl>(0, Panel::FactionId).TextSource(), "north") << "the own faction";
    // It is the viewer's own outcome that reveals the factions. The opponent is still undecided at
    // this point.
    participants[0]->SetOutcome(2);
    EXPECT_TRUE(PlayerListCallbacks::ShowsRealFaction(participants[0], *participants[1])) << "once decided";
    // Both names are given only where they differ. Participant 1 has "north" twice and shows it
    // once.
    EXPECT_EQ(Panel::FactionText(*participants[1], true), "random (north)");
    EXPECT_EQ(Panel::FactionText(*participants[0], true), "north");
}

TEST_F(StatsPanelTest, TheObjectiveStripFollowsTheLocalOutcome) {
    Build({{1, 0}, {3, 0}});
    EntryListOf(participants[0])->Insert(*participants[0], "Win the day", "Primary", true, false);
    Open();
    EXPECT_TRUE(strip->IsShown());
    EXPECT_EQ(check->LabelTextSource(), "Win the day");
    EXPECT_FALSE(check->CheckedSource());
    EXPECT_EQ(status->TextSource(), "Playing");
    // The panel is not opened again: check mark, text and colour are functions that look at the
    // outcome when they are called.
    participants[0]->SetOutcome(1);
    EXPECT_TRUE(check->CheckedSource());
    EXPECT_EQ(status->TextSource(), "Won");
    EXPECT_EQ(status->TextColourSource(), ArgbColor(0xFF32CD32u));
    // With the strip shown, the list keeps the place SetUp gave it.
    EXPECT_EQ(list->Bounds.Y, 60);
    EXPECT_EQ(list->Bounds.Height, 200);
}

TEST_F(StatsPanelTest, ASpectatorSessionHidesTheStripAndMovesTheListUp) {
    Build({{3, 0}, {4, 0}}, false);
    Open();
    EXPECT_FALSE(strip->IsShown());
    // Everything below moves up by the strip's 40: the header from 40 to 0, the list from 60 to
    // 20. The list also grows by 40, so its lower edge stays at 260.
    EXPECT_EQ(header->Bounds.Y, 0);
    EXPECT_EQ(list->Bounds.Y, 20) << "up by the strip's height";
    EXPECT_EQ(list->Bounds.Height, 240);
}

TEST_F(StatsPanelTest, MuteTogglesAndKickButtonsShowForOtherConnectedHumansOnly) {
    Build({{1, 0}, {2, 0, true}, {3, 0}});
    Open();
    // Rows: P1, P2, P3 (all 0: participant order), spectator header, 6, 7.
    ASSERT_EQ(Rows().size(), 6u);
    EXPECT_FALSE(In<ToggleBoxControl>(0, Panel::MuteId).IsShown()) << "the local row";
    EXPECT_FALSE(In<ClickableControl>(0, Panel::KickId).IsShown());
    EXPECT_FALSE(In<ToggleBoxControl>(1, Panel::MuteId).IsShown()) << "a bot";
    EXPECT_FALSE(In<ClickableControl>(1, Panel::KickId).IsShown());
    EXPECT_TRUE(In<ToggleBoxControl>(2, Panel::MuteId).IsShown());
    EXPECT_TRUE(In<ClickableControl>(2, Panel::KickId).IsShown()) << "a playing local participant may vote";
    EXPECT_FALSE(In<ToggleBoxControl>(5, Panel::MuteId).IsShown()) << "a client who left";
    EXPECT_TRUE(muteHeader->IsShown());

    // Client 3 was never entered in the mute set: not muted, muted by the
    // first click, and the mark outlives the view.
    ToggleBoxControl& mute = In<ToggleBoxControl>(2, Panel::MuteId);
    EXPECT_FALSE(mute.CheckedSource());
    // The click goes through the same handler as the user's, and CheckedSource is asked again
    // afterwards because it reads the mute set live.
    mute.Activated();
    EXPECT_TRUE(mute.CheckedSource());
    stats.reset();
    EXPECT_TRUE(ChatMuteSet::Contains(3));
}

TEST_F(StatsPanelTest, WithoutOtherHumansTheMuteHeaderHides) {
    // Leaves the local client and the bot. The braces copy both entries before the assignment
    // replaces the list they are read from.
    lobby.Session().Clients = {lobby.Session().Clients[0], lobby.Session().Clients[1]};
    Build({{1, 0}, {2, 0, true}});
    Open();
    EXPECT_FALSE(muteHeader->IsShown());
}

TEST_F(StatsPanelTest, KickAndVoteConfirmationsSendTheHostsCommands) {
    Build({{1, 0}, {3, 0}});
    Open();
    // Not the admin: a vote.
    In<ClickableControl>(1, Panel::KickId).Activated();
    EXPECT_EQ(menu, std::vector<std::string>{"hide"});
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Confirm).Activated();
    // Without the admin right, confirming sends a vote on client 3 in favour of the kick. The menu
    // comes back and is then closed.
    EXPECT_EQ(Sent(), std::vector<std::string>{"vote_kick 3 true"});
    EXPECT_EQ(menu, (std::vector<std::string>{"hide", "show", "close"}));

    // The admin kicks a decided participant directly, a spectator too.
    admin = true;
    menu.clear();
    // A decided participant is still kicked at once when the admin asks for it.
    participants[1]->SetOutcome(2);
    In<ClickableControl>(1, Panel::KickId).Activated();
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Confirm).Activated();
    // Row 2 is the spectator header, so row 3 is client 6. This dialog is cancelled, which is why
    // the single command below is the one for client 3.
    In<ClickableControl>(3, Panel::KickId).Activated();
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Cancel).Activated();
    EXPECT_EQ(Sent(), std::vector<std::string>{"kick 3 false"});
    // Each dialog hides the menu and shows it again, whether confirmed or cancelled. Neither
    // closes it, unlike the vote above.
    EXPECT_EQ(menu, (std::vector<std::string>{"hide", "show", "hide", "show"}));
}

// The vote the view sends, carried over loopback to the game host's lobby
// handlers as a client's connection would carry it, votes a watcher out.
TEST_F(StatsPanelTest, AVoteFromTheViewReachesTheHostsLobbyHandlers) {
    LobbyTesting::LobbyFixture host(Server::NetworkType);
    const int32_t ann = host.Join("Ann");
    const int32_t bo = host.Join("Bo");
    // The server's state is changed through OnHost. Taking away Bo's slot makes Bo a watcher on
    // the host, in line with the view built below.
    host.OnHost([&](Server& server) {
        server.SetState(Server::PlayingState);
        server.LobbyInfo().ClientWithIndex(bo)->Slot.reset();
    });
    // This machine's view of the match: the local client 99 plays, Bo watches.
    LobbyTesting::LobbyManager remote(99);
    remote.AddClient(99, "Me").Slot = "Multi0";
    remote.AddClient(bo, "Bo");
    Build({{99, 0}});
    // Built by hand instead of through Open, because the panel has to work with remote's manager
    // and not with the fixture's lobby.
    stats = std::make_unique<Panel>(
        *widget, world, remote.manager, [](bool) {}, [] {});
    ASSERT_EQ(Rows(), (std::vector<std::string>{"P99=0", "team:Spectators=", "spectator:Bo"}));
    In<ClickableControl>(2, Panel::KickId).Activated();
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Confirm).Activated();
    ASSERT_EQ(remote.manager.ImmediateCommands().size(), 1u);
    // The first element is read here, so the count above is asserted and stops the test if nothing
    // was sent.
    const CommandRecord vote = remote.manager.ImmediateCommands()[0];
    EXPECT_EQ(vote.Name(), CommandRecord::LobbyCommandName);
    EXPECT_EQ(vote.TargetText(), "vote_kick " + std::to_string(bo) + " true");
    // The vote leaves through Ann's connection, so to the host it is Ann who votes, whatever
    // client number the local view used.
    host.Clients.at(ann)->Send(0, CommandRecordWriter::Write(vote));
    // The host answers in its own time, so this polls every 10 ms and gives up after 500 rounds,
    // about five seconds. It ends as soon as Bo is disconnected, and the check below then also
    // asks for the reason of the removal.
    for (int i = 0; i < 500 && host.IsConnected(bo); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(host.WasRemoved(bo, LobbyRequestHandlers::KickedText)) << "voted out";
}

} // namespace MatchStatsPanelTests
} // namespace Veltor::Common
