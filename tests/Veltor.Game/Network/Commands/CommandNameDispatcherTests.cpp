/*
 * Drives CommandNameDispatcher with hand-made commands and checks what reaches the manager, the
 * host, the notification log and the world. A fixture builds a manager with four clients and a
 * small world; a test dispatches a record under a sender's index and then reads the state left
 * behind. Much of the dispatcher's behaviour depends on who sent the command and on the kind of
 * connection, so tests swap the connection through Rebuild. The host, the active vote, the message
 * clock, the default map lookup and the log are shared by the whole process and are cleared around
 * each test.
 */
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/Commands/CommandValidator.h"
#include "Veltor.Game/Network/Commands/EngineCommandHost.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Messages/HostNoticeRecord.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Network/Messages/ServerMessageText.h"
#include "Veltor.Game/Network/Commands/WorldNoticeHandler.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/ProgressRecord.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace CommandNameDispatcherTests {

using Names = EngineCommandNames;

// A component of the world entity that counts the world notices.
class NoticeCounter final : public Object, public WorldNoticeHandler {
public:
    // Static because the world creates the component from its descriptor and the test holds no
    // pointer to it. The fixture sets it back to 0, or counts would run on from test to test.
    static inline int Count = 0;
    void OnWorldNotice(SimulationWorld&) override { ++Count; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<NoticeCounter>("DispatcherTestNoticeCounter").Interface<WorldNoticeHandler>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A connection of a network game (neither local echo nor replay) unless the
// test says it plays back a replay.
class TestConnection final : public FrameConnection {
public:
    // The local client is 1 and the host is 0, so commands from the host and from the local client
    // can be told apart.
    int32_t LocalIndex = 1;
    bool Replay = false;
    bool WasDisposed = false;

    int32_t LocalClientIndex() const override { return LocalIndex; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    // Only records the call. The manager goes on owning the connection, so the flag can still be
    // read afterwards.
    void Dispose() override { WasDisposed = true; }
    bool IsReplay() const override { return Replay; }
};

// Stands in for the engine around the dispatcher: it notes the requests it gets and answers
// questions from public fields that a test may set beforehand.
class TestHost final : public EngineCommandHost {
public:
    int LobbyChanges = 0;
    std::vector<std::string> StartedMaps;
    int ShellMapReturns = 0;
    std::vector<std::string> KnownContents;
    std::optional<std::string> RememberedSwitch;
    // The handshake test asks for this very content and version. A request for anything else takes
    // the path that switches content or refuses.
    LocalContent Content{"sample", "1.0", StorageKey::Default()};
    // The slash in the name is deliberate: the handshake has to send and store the name without
    // it.
    PlayerIdentity Player{"Al/ice", 0x00FF8800, "secret", "fingerprint"};
    std::optional<std::string> StoredName;
    std::vector<std::string> Challenges;

    void LobbyChanged() override { ++LobbyChanges; }
    void StartGameOnMap(const std::string& mapId) override { StartedMaps.push_back(mapId); }
    void ReturnToShellMap() override { ++ShellMapReturns; }
    // Returns true only for a key listed in KnownContents. For any other key it leaves
    // RememberedSwitch as it was, and the dispatcher has to refuse the handshake.
    bool RememberContentSwitch(const std::string& key) override {
        for (const std::string& known : KnownContents)
            if (known == key) {
                RememberedSwitch = key;
                return true;
            }
        return false;
    }
    LocalContent CurrentContent() const override { return Content; }
    PlayerIdentity CurrentPlayer() const override { return Player; }
    void StorePlayerName(const std::string& name) override { StoredName = name; }
    // Keeps the challenge and builds the answer from it, so a test can see both that it was asked
    // and that the token arrived unchanged.
    std::optional<std::string> AnswerChallenge(std::string_view challenge) override {
        Challenges.emplace_back(challenge);
        return "answer:" + std::string(challenge);
    }
};

// Receives commands and says whether its entity lives.
class Receiver final : public Object, public CommandReceiver, public HealthSource {
public:
    // Has to be set before the first command arrives, since ReceiveCommand writes through it
    // unchecked. AddReceiver points it at the fixture's list.
    std::vector<std::string>* Log = nullptr;
    bool Dead = false;

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override {
        Log->push_back(command.Name() + "@" + std::to_string(entity.ID()));
    }
    bool IsDead() const override { return Dead; }
    int32_t DamageState() const override { return Dead ? 32 : 1; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {} // killed by hand only

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Receiver>("DispatcherTestReceiver")
                                          .Interface<CommandReceiver>()
                                          .Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Refuses the commands of one subject and accepts the rest. It reads the subject without a null
// check, so it suits records that have already been narrowed to one entity.
class RefusingValidator final : public CommandValidator {
public:
    int32_t RefusedSubject = -1;
    std::vector<int32_t> Senders;
    bool AcceptsCommand(const CommandRecord& record, SimulationWorld&, FrameCommandManager&, int32_t client) override {
        // Noted before the decision, so refused commands are counted as well.
        Senders.push_back(client);
        return static_cast<int32_t>(record.Subject()->ID()) != RefusedSubject;
    }
};

// Builds a client for the setup. Without a slot the client is an observer, as client 3 is. The
// team goes into SlotValueB, and the colour is the same for all, which the chat test reads back as
// the sender's colour.
SessionClient MakeClient(int32_t index, std::string name, std::optional<std::string> slot, int32_t team = 0) {
    SessionClient client;
    client.Index = index;
    client.Name = std::move(name);
    client.Slot = std::move(slot);
    client.SlotValueB = team;
    client.AssignedValue = 0x112233;
    return client;
}

// Builds a command without a subject, as the engine commands here need none. The meaning of data
// depends on the command: an audience for chat, a target client for votes, an offset for the time
// base. Left at 0, a chat line goes to everyone.
CommandRecord Named(std::string_view name, std::optional<std::string> text = std::nullopt, uint32_t data = 0) {
    CommandRecord record = CommandRecord::CreateBasic(std::string(name), nullptr, false);
    record.SetTargetText(std::move(text));
    record.SetExtraData(data);
    return record;
}

// Holds one manager, one world and the recording host, and puts the process-wide state back before
// and after each test.
class CommandNameDispatcherTest : public ::testing::Test {
protected:
    CommandNameDispatcherTest() {
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"engine.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        // The world's descriptor has to be in the table before Rebuild loads a map, or the world
        // entity would have no NoticeCounter to notify.
        rules.Add("world", {Testing::Makes<NoticeCounter>()});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup());
        NoticeCounter::Count = 0;
        Rebuild(std::make_unique<TestConnection>());
        // The dispatcher is given the address of a fixture member, so the destructor takes it back
        // before that member goes.
        CommandNameDispatcher::SetHost(&host);
        CommandNameDispatcher::SetActiveVote({});
        NotificationLog::Reset();
    }
    ~CommandNameDispatcherTest() override {
        CommandNameDispatcher::SetHost(nullptr);
        // A test may install a lookup that captures the fixture; left in place, it would be called
        // after the fixture is gone.
        FrameCommandManager::SetDefaultMapLookup(nullptr);
        CommandNameDispatcher::SetTimeBaseClock(nullptr);
        CommandNameDispatcher::SetActiveVote({});
        NotificationLog::Reset();
        // Destroyed here by hand, while the manager, the content and the list that receivers write
        // to still exist.
        world.reset();
        ResetSettingsForTesting();
    }

    // Replaces the manager and the world together. The client list, the frames and the host state
    // start afresh, so pointers into the earlier manager or world must not be used afterwards.
    // Tests call it to change the kind of connection.
    void Rebuild(std::unique_ptr<FrameConnection> connection) {
        manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [this] { return clock.NowMilliseconds(); },
            [this](const std::string& id) -> std::optional<FrameCommandManager::MapLocalState> {
                // Reads mapStatus at the time of the call, so a test can change it after the
                // manager was made. Any id but "known" gives no state at all, which a game start
                // treats differently from a status that is not 0.
                if (id == "known") return FrameCommandManager::MapLocalState{mapStatus, 100};
                return std::nullopt;
            });
        // Host and Me share team 1, Other is in team 2 and Watcher has no slot. The chat tests
        // depend on this split, with client 1 as the local one.
        manager->GameSetup().Clients = {MakeClient(0, "Host", "Multi0", 1), MakeClient(1, "Me", "Multi1", 1),
                                        MakeClient(2, "Other", "Multi2", 2), MakeClient(3, "Watcher", std::nullopt)};
        manager->GameSetup().GlobalSettings.MapId = "known";
        world.reset();
        world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), manager.get(),
                                                  WorldKind::Match);
        // The world was given the manager when it was built; this adds the link in the other
        // direction.
        manager->SetWorld(world.get());
    }
    // Valid only while the manager holds a TestConnection. After a Rebuild with a
    // LocalEchoConnection the cast would be wrong.
    TestConnection& Connection() { return static_cast<TestConnection&>(manager->Connection()); }

    // Calls the dispatcher directly, with no queue or frame between. Without a world the command
    // arrives as it would in the lobby.
    void Dispatch(int32_t client, const CommandRecord& record, SimulationWorld* inWorld = nullptr) {
        CommandNameDispatcher::Dispatch(*manager, inWorld, client, record);
    }

    // One participant per client of the setup, in order (client 3 watches).
    void AddParticipants() {
        std::vector<std::unique_ptr<ParticipantObject>> list;
        // The order makes a participant's position equal its client's index, so Participants()[2]
        // belongs to client 2.
        for (int32_t index : {0, 1, 2}) {
            ParticipantSetup setup;
            setup.InternalName = "Multi" + std::to_string(index);
            setup.ClientIndex = index;
            list.push_back(std::make_unique<ParticipantObject>(*world, setup));
        }
        // Taken before the list is moved. The objects stay where they are when their owning
        // pointers move, so the address remains good.
        ParticipantObject* local = list[1].get();
        world->SetParticipants(std::move(list), local);
    }

    // Creates a unit whose received commands end up in the fixture's list. With dead set, the unit
    // still exists in the world and merely reports itself dead through its component.
    std::shared_ptr<SimEntity> AddReceiver(bool dead = false) {
        auto receiver = std::make_unique<Receiver>();
        receiver->Log = &received;
        receiver->Dead = dead;
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(receiver));
        return world->CreateEntityInWorld("unit", std::move(components));
    }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const NotificationMessage& m : NotificationLog::Messages()) texts.push_back(m.Text());
        return texts;
    }

    Testing::TempSupportDirectory support;
    // Holds a single message. Any other key is shown as the key itself, which is why many tests
    // compare a notice with its key.
    Testing::MemoryFileSystem files{{"engine.ftl", "notification-game-paused = { $player } paused the game\n"}};
    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    // Starts at 1000, the base to which the time base test adds the host's offset.
    ManualMillisecondClock clock{1000};
    int32_t mapStatus = 0;
    TestHost host;
    std::unique_ptr<FrameCommandManager> manager;
    // Declared after the manager and the content it was built from, so it would also be destroyed
    // before them.
    std::unique_ptr<SimulationWorld> world;
    std::vector<std::string> received;
};

// Recognition ---------------------------------------------------------------

TEST_F(CommandNameDispatcherTest, EveryEngineNameIsRecognisedAndNearMissesAreOrdinary) {
    for (std::string_view name : Names::All) EXPECT_TRUE(CommandNameDispatcher::IsEngineCommand(name)) << name;
    // This client sends the handshake response and does not act on it, so the name is not among
    // those it handles. The next check shows that case counts.
    EXPECT_FALSE(CommandNameDispatcher::IsEngineCommand(Names::HandshakeResponse));
    EXPECT_FALSE(CommandNameDispatcher::IsEngineCommand("startgame"));

    // Same length and first character as the game start: goes to its subject.
    std::shared_ptr<SimEntity> unit = AddReceiver();
    // Guards against a comparison that looks at length and first letter alone: such a shortcut
    // would start a game here.
    CommandRecord nearMiss = CommandRecord::CreateBasic("StartGamf", unit, false);
    Dispatch(1, nearMiss, world.get());
    EXPECT_EQ(received, (std::vector<std::string>{"StartGamf@" + std::to_string(unit->ID())}));
    EXPECT_TRUE(host.StartedMaps.empty());
}

// Chat -----------------------------------------------------------------------

TEST_F(CommandNameDispatcherTest, AChatLineIsCutTo2500CodeUnitsOnACodePointBoundary) {
    struct Case {
        std::string Text;
        std::string Shown;
    };
    const std::string a2499(2499, 'a');
    const std::string a2500(2500, 'a');
    // Lengths are counted in UTF-16 units, not bytes. In the third case 2499 + 1 + 1 is 2501, so
    // one accented letter stays and the second goes. In the last case the emoji needs two units,
    // 2499 + 2 = 2501, and is dropped whole, which leaves 2499.
    const Case cases[] = {
        {a2500 + "b", a2500},                             // 2501 characters: the first 2500
        {a2500, a2500},                                   // unchanged
        {a2499 + "\xC3\xA9\xC3\xA9", a2499 + "\xC3\xA9"}, // two-byte characters count once
        {a2499 + "\xF0\x9F\x98\x80", a2499},              // a surrogate pair would not fit
    };
    for (const Case& c : cases) {
        // Clears the line of the previous case, so that exactly one message is expected each time.
        NotificationLog::Reset();
        Dispatch(2, Named(Names::Chat, c.Text, CommandNameDispatcher::EveryoneAudience));
        ASSERT_EQ(NotificationLog::Messages().size(), 1u);
        const NotificationMessage& shown = NotificationLog::Messages()[0];
        EXPECT_EQ(shown.Text(), c.Shown);
        EXPECT_LE(Utf16Length(shown.Text()), CommandNameDispatcher::MaxChatLength);
        EXPECT_EQ(shown.ClientIndex(), 2);
        EXPECT_EQ(shown.SenderColour(), ArgbColor(0x112233));
    }
}

TEST_F(CommandNameDispatcherTest, ChatFromASenderOutsideTheSetupShowsNothing) {
    // Client 9 is not in the setup, so there is no name or colour to show the line with.
    Dispatch(9, Named(Names::Chat, "hello"));
    EXPECT_TRUE(NotificationLog::Messages().empty());
}

TEST_F(CommandNameDispatcherTest, ChatToEveryoneMarksObserversDefeatedPlayersAndAllies) {
    AddParticipants();
    // Gives Other the outcome that marks it as defeated, although it has a slot and a participant
    // like the rest.
    world->Participants()[2]->SetOutcome(2);
    Dispatch(3, Named(Names::Chat, "hi"), world.get()); // observer
    Dispatch(2, Named(Names::Chat, "hi"), world.get()); // defeated, other team
    Dispatch(0, Named(Names::Chat, "hi"), world.get()); // same team as the local client
    Dispatch(1, Named(Names::Chat, "hi"), world.get()); // the local client itself
    std::vector<std::string> senders;
    for (const NotificationMessage& m : NotificationLog::Messages()) senders.push_back(m.Sender());
    // The local client gets no mark even though it is on its own team, so the check for the sender
    // being local has to win over the one for allies.
    EXPECT_EQ(senders, (std::vector<std::string>{"Watcher (Observer)", "Other (Defeated)", "Host (Ally)", "Me"}));
}

TEST_F(CommandNameDispatcherTest, TeamAndSpectatorChatReachOnlyTheirAudience) {
    AddParticipants();
    // For a team line the data is the team number. It is shown only if both the sender and the
    // local client belong to that team, and the next two lines each break one half of this.
    Dispatch(0, Named(Names::Chat, "team one", 1), world.get());   // shared team, both playing
    Dispatch(2, Named(Names::Chat, "team two", 2), world.get());   // the local client is not in team 2
    Dispatch(0, Named(Names::Chat, "wrong team", 2), world.get()); // the sender is not in team 2
    // Not shown yet, because the local participant is still playing.
    Dispatch(3, Named(Names::Chat, "spectators", CommandNameDispatcher::SpectatorAudience), world.get());
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"team one"}));
    EXPECT_EQ(NotificationLog::Messages()[0].Sender(), "[Team] Host");

    // Once the local participant is out, it sees what spectators say.
    world->Participants()[1]->SetOutcome(2);
    Dispatch(3, Named(Names::Chat, "spectators", CommandNameDispatcher::SpectatorAudience), world.get());
    // Other has not been defeated in this test, so it may not speak to spectators, even though the
    // local client could now read them.
    Dispatch(2, Named(Names::Chat, "still playing", CommandNameDispatcher::SpectatorAudience), world.get());
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"team one", "spectators"}));
    EXPECT_EQ(NotificationLog::Messages()[1].Sender(), "[Spectators] Watcher");
}

// Who may send what ------------------------------------------------------------

TEST_F(CommandNameDispatcherTest, HostCommandsFromOtherClientsAreIgnoredOnANetworkConnection) {
    // A complete setup with a single client 7. Had it been taken, the four clients below would
    // have shrunk to one.
    const std::string forgedSetup = [] {
        SessionInfo setup;
        setup.Clients.push_back(MakeClient(7, "Forged", std::nullopt));
        return setup.Serialize();
    }();
    const std::string forgedClients = R"(Client@7:
	Index: 7
	Name: Forged
)";
    // One record for each command that should be ignored here. Their texts are mostly such as
    // would leave a visible trace if they were applied.
    const CommandRecord forged[] = {
        Named(Names::GameSetup, forgedSetup),
        Named(Names::SetupClients, forgedClients),
        Named(Names::SetupSlots, "Slot@x:\n\tKey: x\n"),
        Named(Names::SetupGlobalSettings, "GlobalSettings:\n\tMapId: other\n"),
        Named(Names::ClientEntryUpdate, "ConnectionQuality@1: Poor\n"),
        Named(Names::StartGame, "LastRecordedFrame: 50\n"),
        Named(Names::HostText, "forged line"),
        Named(Names::LocalizedMessages, ServerMessageText::BuildCommandText("forged-key")),
        Named(Names::HostSetting, "Setting: 1\n"),
        Named(Names::ServerError, "You were kicked"),
        Named(Names::PasswordError, "Wrong password"),
        Named(Names::HandshakeRequest, HandshakeRequest{}.Serialize()),
        Named(Names::MapPool, "forged-map"),
    };
    // Client 2 is in the setup, so the commands are dropped because it is not the host and not
    // because it is unknown.
    for (const CommandRecord& record : forged) Dispatch(2, record);

    EXPECT_EQ(manager->GameSetup().Clients.size(), 4u);
    EXPECT_TRUE(manager->GameSetup().Slots.Count() == 0);
    EXPECT_EQ(manager->GameSetup().GlobalSettings.MapId, "known");
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(1)->ConnectionQuality, ConnectionQualityLevel::Good);
    // -1 is the value before a game start has named a frame.
    EXPECT_EQ(manager->CatchUpFrame(), -1);
    EXPECT_TRUE(host.StartedMaps.empty());
    EXPECT_EQ(host.LobbyChanges, 0);
    EXPECT_TRUE(NotificationLog::Messages().empty());
    EXPECT_FALSE(manager->HostSetting());
    EXPECT_FALSE(manager->ServerError());
    EXPECT_FALSE(manager->PasswordRejected());
    EXPECT_EQ(manager->RemoteMapPool(), nullptr);
    // An accepted handshake request would have queued an answer here, or disposed of the
    // connection, which the next line rules out.
    EXPECT_TRUE(manager->ImmediateCommands().empty());
    EXPECT_FALSE(Connection().WasDisposed);

    // The same commands from the host take effect.
    Dispatch(0, Named(Names::ServerError, "You were kicked"));
    EXPECT_EQ(manager->ServerError(), "You were kicked");
    Dispatch(0, Named(Names::SetupClients, forgedClients));
    ASSERT_EQ(manager->GameSetup().Clients.size(), 1u);
    EXPECT_EQ(manager->GameSetup().Clients[0].Name, "Forged");
    // The client list reports a lobby change; the server error before it does not, so the count is
    // 1.
    EXPECT_EQ(host.LobbyChanges, 1);
}

TEST_F(CommandNameDispatcherTest, LocalEchoAndReplayConnectionsTakeSetupCommandsFromAnySender) {
    // The two cases are a local echo connection and a TestConnection flagged as a replay. Client 1
    // sends in both, and is not the host.
    for (bool replay : {false, true}) {
        if (replay) {
            auto connection = std::make_unique<TestConnection>();
            connection->Replay = true;
            Rebuild(std::move(connection));
        } else {
            Rebuild(std::make_unique<LocalEchoConnection>());
        }
        Dispatch(1, Named(Names::PasswordError, "Wrong password"));
        // A password error fills the general error text as well as its own flag, so code that
        // shows errors needs to read just one field.
        EXPECT_EQ(manager->ServerError(), "Wrong password") << replay;
        EXPECT_TRUE(manager->PasswordRejected());
        Dispatch(1, Named(Names::SetupGlobalSettings, "GlobalSettings:\n\tMapId: other\n"));
        EXPECT_EQ(manager->GameSetup().GlobalSettings.MapId, "other");
    }
}

// Map progress -----------------------------------------------------------------

std::string ProgressText(int32_t client, MapStatusKind kind, int32_t percent, ClientState state,
                         std::string id = "known") {
    return ProgressRecord(std::move(id), client, kind, percent, state).ToString();
}

TEST_F(CommandNameDispatcherTest, MapProgressRecordsAreAppliedOnlyFromTheHostOnANetworkConnection) {
    // The record names client 2 and the map. The client it describes is read from the text and is
    // independent of the sender, so the sender has to be checked separately.
    const std::string complete = ProgressText(2, MapStatusKind::Available, 100, ClientState::Ready);
    // Another client could claim anyone's readiness through the relay.
    Dispatch(2, Named(Names::MapProgress, complete));
    // A client may not report on another one either, so neither attempt changes client 2 or the
    // lobby.
    Dispatch(1, Named(Names::MapProgress, complete));
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->StatusA, 0);
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->State, ClientState::NotReady);
    EXPECT_EQ(host.LobbyChanges, 0);

    Dispatch(0, Named(Names::MapProgress, complete));
    const SessionClient& client = *manager->GameSetup().ClientWithIndex(2);
    EXPECT_EQ(client.IdentityText, "known");
    // The status kind is stored as a number: Available becomes 5 here, and Downloading becomes 3
    // in the local echo test below.
    EXPECT_EQ(client.StatusA, 5);
    EXPECT_EQ(client.StatusB, 100);
    EXPECT_EQ(client.State, ClientState::Ready);
    EXPECT_EQ(host.LobbyChanges, 1);

    // A record about another map, or a malformed one, changes nothing.
    Dispatch(0, Named(Names::MapProgress,
                      ProgressText(1, MapStatusKind::Downloading, 40, ClientState::NotReady, "other-map")));
    // This text lacks the client and the status. It is skipped without an exception and without
    // another lobby change.
    Dispatch(0, Named(Names::MapProgress, "MapProgress:\n\tId: known\n"));
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(1)->StatusA, 0);
    EXPECT_EQ(host.LobbyChanges, 1);
}

TEST_F(CommandNameDispatcherTest, MapProgressRecordsFromAnySenderApplyOnTheLocalEchoConnection) {
    Rebuild(std::make_unique<LocalEchoConnection>());
    // Client 1 reports on client 2 and is believed, because the local echo connection does not ask
    // for the host.
    Dispatch(1, Named(Names::MapProgress, ProgressText(2, MapStatusKind::Downloading, 40, ClientState::NotReady)));
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->StatusA, 3);
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->StatusB, 40);
}

// Votes follow a stricter rule than setup commands: the sender has to be the host even where
// others may send setup commands. The data names the client the vote is about.
TEST_F(CommandNameDispatcherTest, VotesAreTheHostsAloneAndEndOnlyForTheirTarget) {
    Rebuild(std::make_unique<LocalEchoConnection>());
    Dispatch(1, Named(Names::VoteStarted, std::nullopt, 2)); // even on the local echo
    EXPECT_FALSE(CommandNameDispatcher::ActiveVote().Active);

    Dispatch(0, Named(Names::VoteStarted, std::nullopt, 2));
    EXPECT_EQ(CommandNameDispatcher::ActiveVote(), (CommandNameDispatcher::Vote{true, 2}));
    // An end for client 3 does not touch the running vote about client 2.
    Dispatch(0, Named(Names::VoteEnded, std::nullopt, 3));
    EXPECT_EQ(CommandNameDispatcher::ActiveVote(), (CommandNameDispatcher::Vote{true, 2}));
    // The target is right this time but the sender is not the host, so the vote stays open.
    Dispatch(1, Named(Names::VoteEnded, std::nullopt, 2));
    EXPECT_TRUE(CommandNameDispatcher::ActiveVote().Active);
    Dispatch(0, Named(Names::VoteEnded, std::nullopt, 2));
    EXPECT_FALSE(CommandNameDispatcher::ActiveVote().Active);
}

// A replay reverses the usual outcome: a vote from index 0 has no effect, while a server error
// from client 2 is taken.
TEST_F(CommandNameDispatcherTest, InAReplayTheHostOnlyCommandsAreIgnoredAndSetupCommandsTaken) {
    auto connection = std::make_unique<TestConnection>();
    connection->Replay = true;
    Rebuild(std::move(connection));
    Dispatch(0, Named(Names::VoteStarted, std::nullopt, 2), world.get());
    Dispatch(0, Named(Names::ClientIndexNotice, "2"), world.get());
    EXPECT_FALSE(CommandNameDispatcher::ActiveVote().Active);
    // The question is put to the world, which has to lead back to the manager's connection for the
    // answer.
    EXPECT_TRUE(CommandNameDispatcher::IsReplay(world.get()));

    Dispatch(2, Named(Names::ServerError, "recorded"), world.get());
    EXPECT_EQ(manager->ServerError(), "recorded");
}

TEST_F(CommandNameDispatcherTest, AWorldNoticeReachesTheWorldEntitysHandlers) {
    // Sent by client 2, so a world notice is not reserved for the host.
    Dispatch(2, Named(Names::WorldNotice), world.get());
    EXPECT_EQ(NoticeCounter::Count, 1);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{std::string(CommandNameDispatcher::WorldNoticeKey)}));

    // The handlers live on the world entity, so without a world the count stays at 1.
    Dispatch(2, Named(Names::WorldNotice)); // no world: nothing
    EXPECT_EQ(NoticeCounter::Count, 1);
}

// Game start -------------------------------------------------------------------

TEST_F(CommandNameDispatcherTest, AResumedGameStartSetsTheCatchUpAndSyncStartFrames) {
    // LastRecordedFrame becomes the catch-up frame and LastSyncFrame the sync start frame, 120 and
    // 100 here. The map comes from the global settings, not from this text.
    Dispatch(0, Named(Names::StartGame, "LastRecordedFrame: 120\nLastSyncFrame: 100\n"));
    EXPECT_EQ(manager->CatchUpFrame(), 120);
    EXPECT_EQ(manager->SyncStartFrame(), 100);
    EXPECT_EQ(host.StartedMaps, (std::vector<std::string>{"known"}));
    EXPECT_TRUE(NotificationLog::Messages().empty());
}

TEST_F(CommandNameDispatcherTest, AFreshOrEmptyGameStartLeavesTheFramesAndStarts) {
    Dispatch(0, Named(Names::StartGame, std::string(CommandNameDispatcher::FreshGameText)));
    EXPECT_EQ(manager->CatchUpFrame(), -1);
    EXPECT_EQ(manager->SyncStartFrame(), -1);
    EXPECT_TRUE(NotificationLog::Messages().empty());

    // Empty text starts the game too, but posts a notice that the fresh game text does not. The
    // host therefore sees two starts and the log holds one line.
    Dispatch(0, Named(Names::StartGame, ""));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{std::string(CommandNameDispatcher::FreshGameNoticeKey)}));
    EXPECT_EQ(host.StartedMaps, (std::vector<std::string>{"known", "known"}));
}

TEST_F(CommandNameDispatcherTest, AGameStartOnAMissingMapGoesBackToTheShellMap) {
    // The id is still found, but a status other than 0 means the map cannot be played here.
    mapStatus = 1;
    Dispatch(0, Named(Names::StartGame, "LastRecordedFrame: 120\n"));
    EXPECT_EQ(host.ShellMapReturns, 1);
    EXPECT_TRUE(host.StartedMaps.empty());
    // The frame 120 from the text is not kept: a start that fails on the map leaves the manager as
    // it was.
    EXPECT_EQ(manager->CatchUpFrame(), -1);

    manager->GameSetup().GlobalSettings.MapId = "unknown";
    // An id the lookup does not know at all throws, in contrast to the quiet return to the shell
    // map for a known map with status 1.
    EXPECT_THROW(Dispatch(0, Named(Names::StartGame, "")), KeyNotFoundError);
}

// Pause ------------------------------------------------------------------------

// The pause that ends a match comes back as a player's pause command: it
// pauses, and names nobody.
TEST_F(CommandNameDispatcherTest, PauseAfterTheGameEndedOnlyPausesAndPostsNoNotice) {
    world->EndGame();
    // Makes sure the world is running, whatever ending the game did to it, so that the pause below
    // is a real change.
    world->SetPaused(false);
    // The world is already running, so this changes nothing and must not post a notice.
    Dispatch(2, Named(Names::Pause, "Resume"), world.get());
    EXPECT_FALSE(world->Paused());
    Dispatch(2, Named(Names::Pause, std::string(SimulationWorld::PauseText)), world.get());
    EXPECT_TRUE(world->Paused());
    EXPECT_TRUE(world->PauseRequested());
    EXPECT_TRUE(NotificationLog::Messages().empty()) << "no one paused the game";
}

TEST_F(CommandNameDispatcherTest, PauseNamesTheSenderOnlyWhenTheStateChangesWithOthersPlaying) {
    // A sender outside the setup is ignored altogether: the world is not paused and no notice is
    // posted.
    Dispatch(9, Named(Names::Pause, "Pause"), world.get()); // not a client
    EXPECT_FALSE(world->Paused());
    Dispatch(2, Named(Names::Pause, "Pause"), world.get());
    // The second pause finds the world already paused. Three commands from Other therefore give
    // two notices, one for the pause and one for the resume.
    Dispatch(2, Named(Names::Pause, "Pause"), world.get());
    EXPECT_TRUE(world->Paused());
    Dispatch(2, Named(Names::Pause, "Resume"), world.get());
    EXPECT_FALSE(world->Paused());
    // The first line is built from the message file with the client's name filled in. The resume
    // notice has no entry there and shows as its key.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Other paused the game",
                                                        std::string(CommandNameDispatcher::ResumedNoticeKey)}));

    // With the sender as the only client there is nobody to inform, so the pause takes effect
    // without a notice.
    manager->GameSetup().Clients = {MakeClient(2, "Other", "Multi2")};
    NotificationLog::Reset();
    Dispatch(2, Named(Names::Pause, "Pause"), world.get());
    EXPECT_TRUE(world->Paused());
    EXPECT_TRUE(NotificationLog::Messages().empty());
}

// Setup and host state ----------------------------------------------------------

TEST_F(CommandNameDispatcherTest, SetupCommandsReplaceTheirPartOfTheSetup) {
    SessionInfo next;
    next.Clients = {MakeClient(4, "New", "Multi4", 3)};
    SessionSlot slot;
    slot.Key = "Multi4";
    slot.Required = true;
    next.Slots.Add("Multi4", slot);
    next.GlobalSettings.MapId = "another";
    next.GlobalSettings.NetworkFrameInterval = 5;

    Dispatch(0, Named(Names::GameSetup, next.Serialize()));
    // Comparing the serialized forms covers the whole setup at once, including fields this test
    // does not set.
    EXPECT_EQ(manager->GameSetup().Serialize(), next.Serialize());
    EXPECT_EQ(host.LobbyChanges, 1);

    // The entry called Other is no slot and is passed over. The slots are replaced as a whole, so
    // Multi4 disappears, while the clients set before remain.
    Dispatch(0, Named(Names::SetupSlots, "Slot@a:\n\tKey: a\nOther: 1\nSlot@b:\n\tKey: b\n\tClosed: true\n"));
    ASSERT_EQ(manager->GameSetup().Slots.Count(), 2u);
    EXPECT_TRUE(manager->GameSetup().Slots.Contains("b"));
    EXPECT_FALSE(manager->GameSetup().Slots.Contains("Multi4"));
    EXPECT_EQ(manager->GameSetup().Clients.size(), 1u);

    Dispatch(0, Named(Names::SetupGlobalSettings, "GlobalSettings:\n\tMapId: third\n"));
    EXPECT_EQ(manager->GameSetup().GlobalSettings.MapId, "third");
    // The interval was 5 and the text does not mention it. It goes to 3 because the settings are
    // built anew from the text and not merged into the old ones.
    EXPECT_EQ(manager->GameSetup().GlobalSettings.NetworkFrameInterval, 3);
    EXPECT_EQ(host.LobbyChanges, 3);

    // Slots are filed under their Key value and not under the name after the @, so these two
    // entries clash on "a" and throw. The manager still holds two slots afterwards.
    EXPECT_THROW(Dispatch(0, Named(Names::SetupSlots, "Slot@a:\n\tKey: a\nSlot@b:\n\tKey: a\n")), ContentError);
    EXPECT_EQ(manager->GameSetup().Slots.Count(), 2u);
}

TEST_F(CommandNameDispatcherTest, AClientEntryUpdateSetsTheNamedClientsConnectionQuality) {
    // Each entry names its client after the @. Client 8 does not exist and is skipped without harm
    // to the other entries, and client 0 is not mentioned and keeps its quality.
    Dispatch(0, Named(Names::ClientEntryUpdate,
                      "ConnectionQuality@1: Poor\nConnectionQuality@2: Moderate\nConnectionQuality@8: Poor\n"));
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(1)->ConnectionQuality, ConnectionQualityLevel::Poor);
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->ConnectionQuality, ConnectionQualityLevel::Moderate);
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(0)->ConnectionQuality, ConnectionQualityLevel::Good);
}

TEST_F(CommandNameDispatcherTest, HostStateCommandsFillTheManagersFields) {
    Dispatch(0, Named(Names::PasswordError, "Wrong password"));
    EXPECT_EQ(manager->ServerError(), "Wrong password");
    EXPECT_TRUE(manager->PasswordRejected());
    // A plain server error replaces the text and also clears the password flag; otherwise a later
    // failure would still look like a wrong password.
    Dispatch(0, Named(Names::ServerError, "Server full"));
    EXPECT_EQ(manager->ServerError(), "Server full");
    EXPECT_FALSE(manager->PasswordRejected());

    Dispatch(0, Named(Names::HostSetting, "Difficulty: Hard\n"));
    ASSERT_TRUE(manager->HostSetting());
    // The setting is kept as a parsed node and not turned into fields, so readers look up entries
    // by key.
    const TextEntry* difficulty = manager->HostSetting()->EntryWithKey("Difficulty");
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->Node().Value().View(), "Hard");

    Dispatch(0, Named(Names::HostText, "Welcome"));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Welcome"}));

    // The map pool in the form the host writes it.
    const std::vector<std::string> pool = {"lake", "ridge", "north"};
    // Formatting the list with the saver and reading it back through the dispatcher checks that
    // both sides agree on the separator.
    Dispatch(0, Named(Names::MapPool, TypedObjectSaver::FormatValueAsText(pool)));
    ASSERT_NE(manager->RemoteMapPool(), nullptr);
    EXPECT_EQ(*manager->RemoteMapPool(), pool);
}

TEST_F(CommandNameDispatcherTest, LocalizedHostMessagesGoByTheirKey) {
    const std::vector<MessageArgument> arguments = {MessageArgument("player"), MessageArgument("Bob")};
    // Each message is one top-level entry holding the message's entries.
    std::vector<TextEntry> first = ParseTextString(
        ServerMessageText::Build(CommandNameDispatcher::Kind1MessageKey, arguments), SharedText("a"), true);
    std::vector<TextEntry> second = ParseTextString(ServerMessageText::Build("custom-key"), SharedText("b"), true);
    std::vector<TextEntry> entries = {TextEntry(SharedText("Message@0"), TextNode(SharedText(), first), SharedText()),
                                      TextEntry(SharedText("Message@1"), TextNode(SharedText(), second), SharedText())};
    Dispatch(0, Named(Names::LocalizedMessages, WriteTextNodesToString(entries)));
    ASSERT_EQ(NotificationLog::Messages().size(), 2u);
    // The kind is chosen by the key: Kind1MessageKey gives 1 and any other key, such as
    // custom-key, gives 0.
    EXPECT_EQ(NotificationLog::Messages()[0].Kind(), 1);
    EXPECT_EQ(NotificationLog::Messages()[1].Kind(), 0);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{std::string(CommandNameDispatcher::Kind1MessageKey), "custom-key"}));

    NotificationLog::Reset();
    // Empty text means no messages and is not an error.
    Dispatch(0, Named(Names::LocalizedMessages, ""));
    EXPECT_TRUE(NotificationLog::Messages().empty());

    // The text the host sends is one such message, read back whole.
    Dispatch(0, Named(Names::LocalizedMessages, ServerMessageText::BuildCommandText("custom-key", arguments)));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"custom-key"}));
}

TEST_F(CommandNameDispatcherTest, TheMessageTimeBaseFollowsTheHostsOffset) {
    // The log's start time is worked out from this clock, so the test puts its manual one in place
    // of the running one. The destructor removes it again.
    CommandNameDispatcher::SetTimeBaseClock(&clock);
    Dispatch(0, Named(Names::MessageTimeBase, std::nullopt, 500));
    // The clock stands at 1000 and the offset is 500, which gives 1500.
    EXPECT_EQ(NotificationLog::StartTime(), 1500);
    Dispatch(0, Named(Names::MessageTimeBase, std::nullopt, CommandNameDispatcher::NoTimeBase));
    EXPECT_EQ(NotificationLog::StartTime(), -1);
    // Client 2 is not the host. Had its offset been taken, the start time would be 1500 again.
    Dispatch(2, Named(Names::MessageTimeBase, std::nullopt, 500));
    EXPECT_EQ(NotificationLog::StartTime(), -1);
}

TEST_F(CommandNameDispatcherTest, NoticesRaiseTheManagersEventsOnlyForValidContent) {
    std::vector<int32_t> clients;
    std::vector<HostNoticeRecord> notices;
    manager->AddClientIndexHandler([&](int32_t index) { clients.push_back(index); });
    // The notice arrives as std::any. The cast throws if the dispatcher ever passes on another
    // type, so the test also pins the type handlers may expect.
    manager->AddHostNoticeHandler(
        [&](const std::any& notice) { notices.push_back(std::any_cast<HostNoticeRecord>(notice)); });

    // Spaces around the number are accepted. The number also has to name a client in the setup,
    // which is why 8 raises no event.
    Dispatch(0, Named(Names::ClientIndexNotice, " 2 "));
    Dispatch(0, Named(Names::ClientIndexNotice, "8"));   // no such client
    Dispatch(0, Named(Names::ClientIndexNotice, "1 2")); // not one integer
    Dispatch(1, Named(Names::ClientIndexNotice, "1"));   // not from the host
    EXPECT_EQ(clients, (std::vector<int32_t>{2}));

    HostNoticeRecord notice{"7", "info", "Maintenance", "Back soon", "", "tomorrow"};
    Dispatch(0, Named(Names::HostNotice, notice.Encode()));
    // Lacks most of the fields. The dispatcher drops it without raising the event and without an
    // exception.
    Dispatch(0, Named(Names::HostNotice, "Id: 1\nTitle: incomplete\n"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], notice);

    std::vector<StartCheckReport> replies;
    manager->AddStartReplyHandler([&](const StartCheckReport& report) { replies.push_back(report); });
    // The reply has to survive being written and read back, as the comparison at the end looks at
    // the whole report.
    const StartCheckReport reply(16, -1, 0, -1, "duel", 3);
    Dispatch(0, Named(Names::StartReply, reply.Serialize()));
    Dispatch(1, Named(Names::StartReply, reply.Serialize())); // not from the host
    Dispatch(0, Named(Names::StartReply, "Code: Ready\n"));   // no report
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], reply);
}

TEST_F(CommandNameDispatcherTest, SavedDataIsStoredUnderItsComponentIndex) {
    // The top-level key is the component's index, 12, and its children are the saved values.
    // Client 2 sends it, so this command is not reserved for the host.
    Dispatch(2, Named(Names::SavedData, "12: Component\n\tHealth: 40\n"), world.get());
    ASSERT_EQ(world->SavedComponentData().size(), 1u);
    const TextNode& stored = world->SavedComponentData().at(12);
    ASSERT_NE(stored.EntryWithKey("Health"), nullptr);
    // Text without an entry, or with a key that is not a number, throws out of Dispatch, unlike a
    // malformed progress record, which is skipped.
    EXPECT_THROW(Dispatch(2, Named(Names::SavedData, ""), world.get()), FormatError);
    EXPECT_THROW(Dispatch(2, Named(Names::SavedData, "twelve: Component\n"), world.get()), FormatError);
}

// Handshake ------------------------------------------------------------------------

TEST_F(CommandNameDispatcherTest, TheHandshakeAnswerCarriesTheCleanedNameAndTheCurrentProtocol) {
    // Names the content and version that the host is running, so that the dispatcher answers
    // instead of switching.
    HandshakeRequest request;
    request.ContentId = "sample";
    request.ContentVersion = "1.0";
    request.AuthToken = "challenge";
    Dispatch(0, Named(Names::HandshakeRequest, request.Serialize()));

    // The answer waits in the manager's queue of immediate commands and can be read there, because
    // no tick has sent it.
    ASSERT_EQ(manager->ImmediateCommands().size(), 1u);
    const CommandRecord& answer = manager->ImmediateCommands()[0];
    EXPECT_EQ(answer.Name(), Names::HandshakeResponse);
    EXPECT_TRUE(answer.Immediate());
    EXPECT_EQ(answer.Form(), CommandRecord::ShortForm);
    HandshakeResponse response = HandshakeResponse::Parse(*answer.TargetText(), "answer");
    EXPECT_EQ(response.ProtocolNumber, HandshakeResponse::CurrentProtocolNumber);
    // The number is also written out, so that raising the constant fails here and has to be a
    // deliberate change to the protocol.
    EXPECT_EQ(response.ProtocolNumber, 23);
    EXPECT_EQ(response.ContentId, "sample");
    EXPECT_EQ(response.Password, "secret");
    EXPECT_EQ(response.Fingerprint, "fingerprint");
    EXPECT_EQ(response.Signature, "answer:challenge");
    ASSERT_TRUE(response.Client);
    EXPECT_EQ(response.Client->Name, "Alice");
    EXPECT_EQ(response.Client->PreferredValue, 0x00FF8800);
    // The player's colour goes into both the preferred and the assigned value of the client that
    // is sent.
    EXPECT_EQ(response.Client->AssignedValue, 0x00FF8800);
    EXPECT_EQ(response.Client->State, ClientState::NotReady);
    // The cleaned name is handed back to the host to be stored, so later sessions begin with it.
    EXPECT_EQ(host.StoredName, "Alice");
    EXPECT_FALSE(Connection().WasDisposed);

    // Without a challenge the profile key is not asked.
    request.AuthToken.reset();
    Dispatch(0, Named(Names::HandshakeRequest, request.Serialize()));
    // The first answer is still queued, so the second one is at index 1.
    ASSERT_EQ(manager->ImmediateCommands().size(), 2u);
    EXPECT_FALSE(HandshakeResponse::Parse(*manager->ImmediateCommands()[1].TargetText(), "b").Signature);
    EXPECT_EQ(host.Challenges.size(), 1u);
}

TEST_F(CommandNameDispatcherTest, AHandshakeForOtherContentSwitchesOrRefuses) {
    HandshakeRequest request;
    request.ContentId = "other";
    request.ContentVersion = "2.0";
    request.KeyId = "abc";
    request.KeyName = "def";

    // The key is id and version joined, the same form in which the dispatcher asks the host.
    // Listing it means that the content is installed here.
    host.KnownContents = {JoinWithSeparator("other", "2.0")};
    Dispatch(0, Named(Names::HandshakeRequest, request.Serialize()));
    EXPECT_EQ(host.RememberedSwitch, JoinWithSeparator("other", "2.0"));
    // A switch ends this connection without an answer and without an error text: it is a planned
    // departure, not a failure.
    EXPECT_TRUE(Connection().WasDisposed);
    EXPECT_TRUE(manager->ImmediateCommands().empty());
    EXPECT_FALSE(manager->ServerError());

    // Not installed here: the content key decides, and it differs.
    Connection().WasDisposed = false;
    host.KnownContents.clear();
    Dispatch(0, Named(Names::HandshakeRequest, request.Serialize()));
    EXPECT_TRUE(Connection().WasDisposed);
    // A refusal differs from a switch by this text, which gives the reason why the connection was
    // closed.
    EXPECT_EQ(manager->ServerError(), CommandNameDispatcher::ContentMismatchText);
    EXPECT_TRUE(manager->ImmediateCommands().empty());
}

// Ordinary commands -------------------------------------------------------------------

TEST_F(CommandNameDispatcherTest, OrdinaryCommandsSkipDeadSubjectsAndGroupMembers) {
    std::shared_ptr<SimEntity> alive = AddReceiver();
    std::shared_ptr<SimEntity> dead = AddReceiver(true);
    std::shared_ptr<SimEntity> other = AddReceiver();
    const std::string id = std::to_string(alive->ID());

    Dispatch(1, CommandRecord::CreateBasic("Move", dead, false), world.get());
    // Neither a subject nor a group, so there is nobody to receive it.
    Dispatch(1, CommandRecord::CreateBasic("Move", nullptr, false), world.get());
    Dispatch(1, CommandRecord::CreateBasic("Move", alive, false), nullptr); // no world: nothing
    EXPECT_TRUE(received.empty());

    // Of the four places one is dead and one is null. Both are passed over, and the two living
    // units get the command in the order of the group.
    auto group = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(
        std::vector<std::shared_ptr<SimEntity>>{alive, dead, nullptr, other});
    Dispatch(1, CommandRecord::CreateBasic("Stop", nullptr, false, nullptr, group), world.get());
    EXPECT_EQ(received, (std::vector<std::string>{"Stop@" + id, "Stop@" + std::to_string(other->ID())}));

    // An entity destroyed earlier counts as dead too.
    received.clear();
    // The shared pointer keeps the object in memory and its component still says it is alive, so
    // the dispatcher has to notice the destruction itself. The tick comes first so that the
    // command meets a unit destroyed earlier.
    other->Destroy();
    world->Tick();
    Dispatch(1, CommandRecord::CreateBasic("Stop", other, false), world.get());
    EXPECT_TRUE(received.empty());
}

TEST_F(CommandNameDispatcherTest, AValidatorOfTheWorldCanKeepACommandFromItsSubject) {
    std::shared_ptr<SimEntity> first = AddReceiver();
    std::shared_ptr<SimEntity> second = AddReceiver();
    auto validator = std::make_shared<RefusingValidator>();
    // The validator compares signed ids, so the unsigned id of the entity is converted in the same
    // way here and there.
    validator->RefusedSubject = static_cast<int32_t>(first->ID());
    world->AddCommandValidator(validator);

    auto group = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(
        std::vector<std::shared_ptr<SimEntity>>{first, second});
    Dispatch(2, CommandRecord::CreateBasic("Attack", nullptr, false, nullptr, group), world.get());
    EXPECT_EQ(received, (std::vector<std::string>{"Attack@" + std::to_string(second->ID())}));
    // Asked twice, once for each member, so a refusal drops one unit and not the whole group.
    EXPECT_EQ(validator->Senders, (std::vector<int32_t>{2, 2}));
}

TEST_F(CommandNameDispatcherTest, ALocalGameRunsItsCommandsThroughTheManagersHook) {
    Rebuild(std::make_unique<LocalEchoConnection>());
    // The manager calls the dispatcher through this hook. The rest of the path, from issuing a
    // command to its execution, is the manager's own.
    manager->SetCommandDispatcher(&CommandNameDispatcher::Dispatch);
    manager->GameSetup().Clients = {MakeClient(1, "Me", "Multi1")};

    // An immediate command runs at the next tick of the manager, even before the game has started.
    manager->IssueCommand(CommandRecord::CreateImmediateWithData("hello", CommandNameDispatcher::EveryoneAudience));
    manager->Tick();
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"hello"}));
    EXPECT_EQ(NotificationLog::Messages()[0].ClientIndex(), 1);

    std::shared_ptr<SimEntity> unit = AddReceiver();
    manager->StartGame();
    manager->IssueCommand(CommandRecord::CreateBasic("Move", unit, false));
    // An ordinary command is tied to a frame and may need several steps to arrive. The world
    // advances only when the manager allows the frame, and the limit of 6 makes a lost command
    // fail the test instead of looping forever.
    for (int step = 0; step < 6 && received.empty(); ++step) {
        manager->Tick();
        if (manager->TryTick()) world->Tick();
    }
    EXPECT_EQ(received, (std::vector<std::string>{"Move@" + std::to_string(unit->ID())}));
}

TEST_F(CommandNameDispatcherTest, TheEnginesManagersRunEngineCommands) {
    std::unique_ptr<FrameCommandManager> engine =
        FrameCommandManager::CreateWithDefaults(std::make_unique<LocalEchoConnection>());
    // No dispatcher is set on this manager. The chat line below appears only because
    // CreateWithDefaults installs one.
    engine->GameSetup().Clients = {MakeClient(1, "Me", "Multi1")};
    engine->IssueCommand(CommandRecord::CreateImmediateWithData("hello", CommandNameDispatcher::EveryoneAudience));
    engine->Tick();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"hello"}));
}

TEST_F(CommandNameDispatcherTest, TheEnginesManagersStartAGameOnTheMapsTheDefaultLookupKnows) {
    std::unique_ptr<FrameCommandManager> engine =
        FrameCommandManager::CreateWithDefaults(std::make_unique<TestConnection>());
    engine->GameSetup().GlobalSettings.MapId = "known";
    const CommandRecord start = Named(Names::StartGame, "");
    // No default lookup is installed yet, so even "known" cannot be found and the start throws.
    EXPECT_THROW(CommandNameDispatcher::Dispatch(*engine, nullptr, 0, start), KeyNotFoundError);

    // Installed after the manager was made: it is asked at each lookup.
    FrameCommandManager::SetDefaultMapLookup(
        [this](const std::string& id) -> std::optional<FrameCommandManager::MapLocalState> {
            // Reads mapStatus at each call, which lets the status change to 1 below without
            // installing the lookup again.
            if (id == "known") return FrameCommandManager::MapLocalState{mapStatus, 0};
            return std::nullopt;
        });
    CommandNameDispatcher::Dispatch(*engine, nullptr, 0, start);
    EXPECT_EQ(host.StartedMaps, (std::vector<std::string>{"known"}));
    mapStatus = 1;
    CommandNameDispatcher::Dispatch(*engine, nullptr, 0, start);
    EXPECT_EQ(host.ShellMapReturns, 1);
    engine->GameSetup().GlobalSettings.MapId = "unknown";
    EXPECT_THROW(CommandNameDispatcher::Dispatch(*engine, nullptr, 0, start), KeyNotFoundError);
}

TEST_F(CommandNameDispatcherTest, ParticipantOfClientTakesTheFirstPlayableMatch) {
    std::vector<std::unique_ptr<ParticipantObject>> list;
    ParticipantSetup spectator;
    spectator.ClientIndex = 2;
    // Placed first in the list with the same client index, so a search that did not look at
    // Playable would return this one.
    spectator.Playable = false;
    ParticipantSetup player;
    player.ClientIndex = 2;
    player.InternalName = "Multi2";
    list.push_back(std::make_unique<ParticipantObject>(*world, spectator));
    list.push_back(std::make_unique<ParticipantObject>(*world, player));
    // Noted before the move, since the list is empty afterwards while the object itself stays at
    // its address.
    ParticipantObject* expected = list[1].get();
    world->SetParticipants(std::move(list), nullptr);
    EXPECT_EQ(CommandNameDispatcher::ParticipantOfClient(world.get(), *manager->GameSetup().ClientWithIndex(2)),
              expected);
    EXPECT_EQ(CommandNameDispatcher::ParticipantOfClient(world.get(), *manager->GameSetup().ClientWithIndex(1)),
              nullptr);
    // Without a world there are no participants to search, and the answer is null instead of a
    // failure.
    EXPECT_EQ(CommandNameDispatcher::ParticipantOfClient(nullptr, *manager->GameSetup().ClientWithIndex(2)), nullptr);
}

} // namespace CommandNameDispatcherTests
} // namespace Veltor
