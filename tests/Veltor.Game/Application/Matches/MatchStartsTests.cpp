/*
 * Checks how matches start: a local game, a replay from bytes or from a file, and a network join,
 * plus timestamped names and opening a text through the platform. These starts share process-wide
 * state: the core state, the current frame command manager and the registry that ties a connection
 * to its files. A start replaces the current manager, so the tests keep a shared handle or a raw
 * pointer to the old one and look at what became of it and its registry entry. The fixture points
 * the replay folder into a temporary directory and puts the shared state back afterwards.
 */
#include "Veltor.Game/Application/Matches/MatchStarts.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Application/Matches/ConnectionRegistry.h"
#include "Veltor.Game/Application/Matches/CoreCommandHost.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <thread>

namespace Veltor {
namespace MatchStartsTests {

using Testing::CapturedLog;
using Testing::TempDirectory;

// Leaves the application core as a test found it.
class MatchStartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy is taken before the folder is changed, otherwise TearDown would restore the
        // temporary folder instead of the original one.
        saved_ = CoreState();
        CoreState().ReplayFolder = folder_.Path() / "Replays";
    }
    void TearDown() override {
        SetCurrentFrameCommandManager(nullptr);
        // Removal hooks in these tests capture local variables by reference, so none may stay
        // installed once its test is over.
        ConnectionRegistry::SetFileRemoval(nullptr);
        // Restoring the whole state also drops the callbacks, the opener and the open hook a test
        // stored in it.
        CoreState() = saved_;
    }

    // An empty text writes no block at all, so the result is an empty vector: a replay without
    // game information.
    std::vector<uint8_t> ReplayBytes(const std::string& info) {
        MemoryStream stream;
        if (!info.empty()) ReplayInfoBlock(info).Write(stream);
        return stream.ToVector();
    }

    TempDirectory folder_;
    ApplicationCoreState saved_;
};

TEST_F(MatchStartsTest, ALocalGameReplacesTheLastOneAndHasOneReadyClient) {
    StartLocalGame();
    // The handle shares ownership, so the first manager can still be asked whether it was disposed
    // after the second start has replaced it.
    std::shared_ptr<FrameCommandManager> first = CurrentFrameCommandManagerHandle();
    FrameCommandManager& second = StartLocalGame();
    EXPECT_TRUE(first->Disposed());
    EXPECT_EQ(CurrentFrameCommandManager(), &second);
    EXPECT_FALSE(second.Disposed());
    ASSERT_EQ(second.GameSetup().Clients.size(), 1u);
    const SessionClient& client = second.GameSetup().Clients[0];
    EXPECT_EQ(client.Index, second.Connection().LocalClientIndex());
    EXPECT_EQ(client.Name, PlayerSettings::DefaultName);
    EXPECT_EQ(client.State, ClientState::Ready);
    EXPECT_EQ(client.ChoiceText, SessionClient::DefaultChoiceText);
    EXPECT_EQ(client.PreferredValue, client.AssignedValue);
}

TEST_F(MatchStartsTest, AMenuWorldsManagerIsNeitherDisposedNorReleased) {
    int removals = 0;
    // The comma expression counts the call and then reports success without touching a file.
    ConnectionRegistry::SetFileRemoval([&](const std::filesystem::path&) { return ++removals, true; });
    StartLocalGame();
    std::shared_ptr<FrameCommandManager> menu = CurrentFrameCommandManagerHandle();
    SimulationWorld world(WorldKind::MenuBackground);
    // Holding a menu background world is what makes the next start spare this manager and leave
    // its registry entry alone.
    menu->SetWorld(&world);
    ConnectionRegistry::SetReleasable(&menu->Connection(), folder_ / "menu.part");
    StartLocalGame();
    EXPECT_FALSE(menu->Disposed());
    EXPECT_EQ(removals, 0);
    EXPECT_EQ(ConnectionRegistry::TemporaryFileOf(&menu->Connection()), folder_ / "menu.part");
    // The start did not clean up after this manager, so the test does. The world is a local that
    // dies before the menu handle, and the registry would carry the entry into later tests.
    menu->SetWorld(nullptr);
    ConnectionRegistry::Release(&menu->Connection());
}

TEST_F(MatchStartsTest, AReplaysEntryIsReleasedBeforeItsManagerIsDisposed) {
    const std::vector<uint8_t> bytes = ReplayBytes("Match:\n\tMap: Lake\n");
    std::unique_ptr<ReplayConnection> replay =
        OpenReplayFromBytes(std::span<const uint8_t>(bytes), StorageKey::Default());
    const std::optional<std::filesystem::path> written = ConnectionRegistry::TemporaryFileOf(replay.get());
    ASSERT_TRUE(written);
    EXPECT_TRUE(std::filesystem::exists(*written));
    EXPECT_EQ(written->parent_path(), folder_.Path() / "Replays");
    EXPECT_EQ(written->filename().string().size(), 36u + 21u);
    EXPECT_EQ(ConnectionRegistry::TryGetEntry(replay.get()), *written) << "the connection's own source";
    // A target changes only what TryGetEntry answers; the temporary file stays recorded beside it,
    // as the release further down still finds it.
    ConnectionRegistry::SetTarget(replay.get(), folder_ / "original.vreplay");
    EXPECT_EQ(ConnectionRegistry::TryGetEntry(replay.get()), folder_ / "original.vreplay");

    // The raw pointer must be taken before the move empties the unique pointer; it remains the key
    // for the registry lookups below.
    const FrameConnection* connection = replay.get();
    SetCurrentFrameCommandManager(FrameCommandManager::CreateWithDefaults(std::move(replay)));
    std::shared_ptr<FrameCommandManager> manager = CurrentFrameCommandManagerHandle();
    std::vector<bool> disposedAtRemoval;
    // Each call notes whether the manager was already disposed. On the first call the size is 1,
    // so the hook returns false and leaves the file; on the second it is 2 and the file is really
    // removed.
    ConnectionRegistry::SetFileRemoval([&](const std::filesystem::path& path) {
        disposedAtRemoval.push_back(manager->Disposed());
        return disposedAtRemoval.size() > 1 && std::filesystem::remove(path);
    });
    // The first removal fails: the entry keeps its file for the next release.
    StartLocalGame();
    EXPECT_TRUE(manager->Disposed());
    // One call with the value false proves the order: the start released the entry first and
    // disposed the manager afterwards.
    EXPECT_EQ(disposedAtRemoval, std::vector<bool>{false});
    EXPECT_EQ(ConnectionRegistry::TemporaryFileOf(connection), written);
    ConnectionRegistry::Release(connection);
    EXPECT_FALSE(std::filesystem::exists(*written));
    EXPECT_EQ(ConnectionRegistry::TemporaryFileOf(connection), std::nullopt);
    EXPECT_THROW(ConnectionRegistry::SetTarget(nullptr, folder_ / "x"), ArgumentNullError);
    EXPECT_THROW(ConnectionRegistry::SetTarget(connection, std::nullopt), ArgumentNullError);
    // Looking up a null connection gives nothing, whereas setting a target on one throws.
    EXPECT_EQ(ConnectionRegistry::TryGetEntry(nullptr), std::nullopt);
}

TEST_F(MatchStartsTest, ReplaysWithoutGameInformationOrOfOtherContentFail) {
    // Missing bytes are refused before anything is written, so the single file counted below comes
    // from the bare replay.
    EXPECT_THROW(OpenReplayFromBytes(std::nullopt, StorageKey::Default()), ArgumentError);
    const std::vector<uint8_t> bare = ReplayBytes("");
    EXPECT_THROW(OpenReplayFromBytes(std::span<const uint8_t>(bare), StorageKey::Default()), InvalidDataError);
    // The written file stays when a check fails.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path() / "Replays"), {}), 1);

    const std::string digest(64, 'a');
    // Both source parts are given, and together they form a key that differs from the default one
    // used to open the replay.
    const std::vector<uint8_t> other =
        ReplayBytes("Match:\n\tContentId: sample\n\tSourcePartA: other\n\tSourcePartB: " + digest + "\n");
    try {
        OpenReplayFromBytes(std::span<const uint8_t>(other), StorageKey::Default());
        FAIL() << "content of another key opened";
    } catch (const StorageKeyMismatchError& error) {
        EXPECT_EQ(error.Code(), 1);
        EXPECT_STREQ(error.what(), "The replay was made with other content (code 1).");
    }
    const StorageKey key("other", digest);
    // A match returns 0. Changing the first part alone, with the digest still equal, is enough for
    // the mismatch error.
    EXPECT_EQ(EnsureStorageKeyMatch(key, "other", digest, "replay"), 0);
    EXPECT_THROW(EnsureStorageKeyMatch(key, "else", digest, "replay"), StorageKeyMismatchError);

    // A replay file of the default content starts as the current manager:
    // the record names its manifest, but no storage key.
    const auto path = folder_ / "match.vreplay";
    const std::vector<uint8_t> good = ReplayBytes("Match:\n\tContentId: sample\n\tContentVersion: 1.0\n\tMap: Lake\n");
    Testing::WriteFileText(path, std::string(good.begin(), good.end()));
    StartReplayFile(path);
    ASSERT_NE(CurrentFrameCommandManager(), nullptr);
    EXPECT_TRUE(CurrentFrameCommandManager()->Connection().IsReplay());
    EXPECT_EQ(ConnectionRegistry::TryGetEntry(&CurrentFrameCommandManager()->Connection()), path);
}

TEST_F(MatchStartsTest, ANetworkGameCallsTheStateCallbackOnceAndKeepsThePasswordInMemory) {
    int calls = 0;
    std::optional<std::string> seen;
    // The callback runs after the new manager has become the current one, and it receives that
    // manager's own connection.
    CoreState().ConnectionStateCallback = [&](FrameCommandManager& manager, const std::optional<std::string>& password,
                                              FrameConnection& connection) {
        ++calls;
        seen = password;
        EXPECT_EQ(&manager.Connection(), &connection);
        EXPECT_EQ(CurrentFrameCommandManager(), &manager);
    };
    CapturedLog log;
    // No check below waits for a host to answer; they look at what the start itself has set up.
    const EndpointList target = EndpointList::CreateSingle("127.0.0.1", 9);
    FrameCommandManager& manager = StartNetworkGame(target, std::string("hunter2"), false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "hunter2");
    EXPECT_EQ(CoreState().LastPassword, "hunter2");
    EXPECT_EQ(CoreState().LastTarget, target);
    EXPECT_EQ(CoreState().LastConnectionState, 0);
    EXPECT_NE(dynamic_cast<NetworkConnection*>(&manager.Connection()), nullptr);
    // The password may be kept in the core state but must not appear in a log line.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;

    CoreState().ConnectionStateCallback = nullptr;
    // The start throws without a callback, yet the old manager is no longer current afterwards: it
    // is given up before the missing callback is noticed.
    EXPECT_THROW(StartNetworkGame(target, std::nullopt, false), NullReferenceError);
    EXPECT_NE(CurrentFrameCommandManager(), &manager);
}

// The join's password is what the handshake answer carries to the host; a
// later join without one carries none.
TEST_F(MatchStartsTest, TheHandshakeAnswersWithThePasswordOfTheJoin) {
    // An empty callback is still needed, because a start without one throws.
    CoreState().ConnectionStateCallback = [](FrameCommandManager&, const std::optional<std::string>&,
                                             FrameConnection&) {};
    const EndpointList target = EndpointList::CreateSingle("127.0.0.1", 9);
    // One host object serves both joins, so it has to look the password up on each call; a copy
    // made at construction would miss the change.
    const CoreCommandHost host;
    StartNetworkGame(target, std::string("hunter2"), false);
    EXPECT_EQ(host.CurrentPlayer().HostPassword, "hunter2");
    StartNetworkGame(target, std::nullopt, false);
    EXPECT_EQ(host.CurrentPlayer().HostPassword, std::nullopt);
}

TEST_F(MatchStartsTest, TimestampedNamesAndDesktopOpening) {
    std::string a = FormatTimestampedName(false, "x"), b = FormatTimestampedName(false, "x");
    // The clock may step between the two calls and make the names differ. A second pair taken at
    // once falls within one step, which keeps the test from failing by chance.
    if (a != b) a = FormatTimestampedName(false, "x"), b = FormatTimestampedName(false, "x");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.find_first_of("/:"), std::string::npos);
    EXPECT_EQ(a.substr(0, 2), "x-");
    const std::string early = FormatTimestampedName(true, "");
    // With the flag set, two names made 2 ms apart must already differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_NE(FormatTimestampedName(true, ""), early);

    CapturedLog log;
    // The commands "true" and "false" only exit with success or failure, so both outcomes are
    // tested without opening anything on the desktop.
    CoreState().DesktopOpener = "true";
    EXPECT_TRUE(OpenWithPlatform("https://127.0.0.1/"));
    // An opener could read a leading '-' as an option, so such a text is refused before the
    // command is run.
    EXPECT_FALSE(OpenWithPlatform("--help"));
    EXPECT_EQ(log.Take(), std::vector<std::string>{"debug: Refused to open a text that is empty or starts with '-'."});
    CoreState().DesktopOpener = "false";
    EXPECT_FALSE(OpenWithPlatform("/tmp"));
    CoreState().DesktopOpener = "no-such-opener-anywhere";
    EXPECT_FALSE(OpenWithPlatform("/tmp"));
    // One line comes from the opener that failed and one from the opener that does not exist.
    EXPECT_EQ(log.Take().size(), 2u);
    std::string opened;
    CoreState().OpenHook = [&](std::string_view text) { return opened = text, true; };
    // An installed hook is asked before the check for '-', so it receives even this text.
    EXPECT_TRUE(OpenWithPlatform("-anything"));
    EXPECT_EQ(opened, "-anything");

    // Raising the shell-map event without any handler does nothing.
    EXPECT_NO_THROW(ShellMapLoadedEvent().Raise());
}

} // namespace MatchStartsTests
} // namespace Veltor
