// The client timeout monitor on a real host with a hand-moved clock: the
// silence of a client is set through its connection's last response time.

#include "Veltor.Mods.Common/Server/ClientTimeoutMonitor.h"

#include "Veltor.Game/Network/Messages/ServerMessageText.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace ClientTimeoutMonitorTests {

using LobbyTesting::LobbyFixture;

// Pairs a lobby with a monitor that the tests drive themselves: set the clock, set how long
// clients have been silent, run a check, then read what the remaining clients were told.
class Watched {
public:
    explicit Watched(int32_t type = Server::NetworkType) : lobby(type) {}

    // The client has been silent for that long at the clock's time.
    void Silence(int32_t index, int64_t milliseconds) {
        lobby.OnHost([&](Server& server) {
            // The stored value is a point in time, not a duration, so moving the clock afterwards
            // lengthens the silence: 60000 set now is 65000 after an advance of 5000. Set the
            // clock before calling this.
            lobby.ConnectionOf(server, index)->LastResponseTime = lobby.Clock.NowMilliseconds() - milliseconds;
        });
    }
    void Check(bool requested = true) {
        lobby.OnHost([&](Server& server) {
            // Without the request the monitor decides by its own interval whether this call checks
            // anything.
            if (requested) monitor.RequestCheck();
            monitor.PeriodicCheck(server);
        });
    }
    // The messages of that key a client received since the last call.
    std::vector<std::string> MessagesOf(int32_t index, std::string_view key) {
        // Reading takes the messages out of the lobby's list, those with other keys too. Two calls
        // with different keys therefore do not look at the same batch.
        std::vector<std::string> texts;
        for (const std::string& text : lobby.Messages(index))
            if (text.find(key) != std::string::npos) texts.push_back(text);
        return texts;
    }
    // Builds the whole command text, so a test compares the key and the name argument together and
    // not just a fragment.
    static std::string Named(std::string_view key, const std::string& name) {
        const MessageArgument arguments[] = {ClientTimeoutMonitor::NameArgument, name};
        return ServerMessageText::BuildCommandText(key, arguments);
    }
    static std::string Countdown(const std::string& name, int64_t seconds) {
        const MessageArgument arguments[] = {ClientTimeoutMonitor::NameArgument, name,
                                             ClientTimeoutMonitor::SecondsArgument, seconds};
        return ServerMessageText::BuildCommandText(ClientTimeoutMonitor::CountdownKey, arguments);
    }

    LobbyFixture lobby;
    ClientTimeoutMonitor monitor;
};

TEST(ClientTimeoutMonitorTest, ALobbyOfOneIsWatchedOnlyOnADedicatedHost) {
    // Ann is alone and has been silent for the full 60 seconds. Only the dedicated host drops her;
    // on the other type a lobby of one is left alone.
    for (const int32_t type : {Server::NetworkType, Server::DedicatedType}) {
        Watched watched(type);
        const int32_t ann = watched.lobby.Join("ann");
        watched.lobby.Clock.Set(100000);
        watched.Silence(ann, 60000);
        watched.Check();
        EXPECT_EQ(watched.lobby.IsConnected(ann), type != Server::DedicatedType) << "type " << type;
    }
}

TEST(ClientTimeoutMonitorTest, AClientIsWarnedAfterTenSecondsAgainOnlyAfterAnsweringAndDroppedAtSixty) {
    Watched watched;
    const int32_t ann = watched.lobby.Join("ann");
    const int32_t bo = watched.lobby.Join("bo");
    watched.lobby.Clock.Set(1000);
    // The clock stays at 1000 from here on, so the countdown interval cannot run out.
    watched.monitor.LastCountdownTime = 1000; // no countdowns in this test
    watched.Silence(bo, 10000);
    watched.Check();
    EXPECT_TRUE(watched.MessagesOf(ann, ClientTimeoutMonitor::ConnectionProblemKey).empty());
    // The limit is exclusive: at 10000 ms nothing was said, one more millisecond brings the
    // warning. The second check stays quiet because the notice is already marked as shown.
    watched.Silence(bo, 10001);
    watched.Check();
    watched.Check();
    EXPECT_EQ(watched.MessagesOf(ann, ClientTimeoutMonitor::ConnectionProblemKey),
              std::vector<std::string>{Watched::Named(ClientTimeoutMonitor::ConnectionProblemKey, "bo")});

    // An answer (here to a ping) clears the warning: the next silence is
    // warned of again.
    const std::vector<uint8_t> pingReply = {0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    watched.lobby.Clients.at(bo)->Send(0, pingReply);
    bool cleared = false;
    // The reply travels over a real connection, so its arrival is polled for, up to 500 times with
    // 10 ms between, instead of being expected at once.
    for (int32_t i = 0; i < 500 && !cleared; ++i) {
        cleared = watched.lobby.OnHost(
            [&](Server& server) { return !watched.lobby.ConnectionOf(server, bo)->NoResponseNoticeShown.load(); });
        if (!cleared) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(cleared);
    watched.Silence(bo, 15000);
    watched.Check();
    EXPECT_EQ(watched.MessagesOf(ann, ClientTimeoutMonitor::ConnectionProblemKey).size(), 1u);

    watched.Silence(bo, 59999);
    watched.Check();
    EXPECT_TRUE(watched.lobby.IsConnected(bo));
    // This limit is inclusive, unlike the one for the warning: 59999 ms keeps the client and 60000
    // drops it.
    watched.Silence(bo, 60000);
    watched.Check();
    EXPECT_FALSE(watched.lobby.IsConnected(bo));
    EXPECT_EQ(watched.MessagesOf(ann, ClientTimeoutMonitor::TimedOutKey),
              std::vector<std::string>{Watched::Named(ClientTimeoutMonitor::TimedOutKey, "bo")});
    EXPECT_TRUE(watched.lobby.IsConnected(ann));
}

TEST(ClientTimeoutMonitorTest, ChecksWaitFiveSecondsUnlessRequested) {
    Watched watched;
    const int32_t ann = watched.lobby.Join("ann");
    const int32_t bo = watched.lobby.Join("bo");
    watched.lobby.Clock.Set(10000);
    watched.Check(false);
    EXPECT_EQ(watched.monitor.LastCheckTime, 10000);
    watched.Silence(bo, 60000);
    // The last check was at 10000, so 15000 is exactly five seconds later and still too early. Bo
    // stays although he has now been silent for 65000 ms; at 15001 the check runs and drops him.
    watched.lobby.Clock.Advance(5000);
    watched.Check(false);
    EXPECT_TRUE(watched.lobby.IsConnected(bo));
    watched.lobby.Clock.Advance(1);
    watched.Check(false);
    EXPECT_FALSE(watched.lobby.IsConnected(bo));
    EXPECT_TRUE(watched.lobby.IsConnected(ann));
}

TEST(ClientTimeoutMonitorTest, CountdownsGoOutEveryTwentySecondsOrderedBySilence) {
    Watched watched;
    const int32_t ann = watched.lobby.Join("ann");
    const int32_t bo = watched.lobby.Join("bo");
    const int32_t cy = watched.lobby.Join("cy");
    const int32_t di = watched.lobby.Join("di");
    watched.lobby.Clock.Set(30000);
    watched.Silence(ann, 0);
    watched.Silence(bo, 30000);
    watched.Silence(cy, 59999);
    watched.Silence(di, 20000);
    watched.Check();
    // The seconds are what is left of sixty, rounded down: cy has 1 ms left and shows 0, bo has
    // 30000 ms and shows 30. Di, with 40 seconds left, and ann get no countdown. The longest
    // silence comes first.
    const std::vector<std::string> expected = {Watched::Countdown("cy", 0), Watched::Countdown("bo", 30)};
    EXPECT_EQ(watched.MessagesOf(ann, ClientTimeoutMonitor::CountdownKey), expected);

    // The last countdowns went out at 30000. At 50000 exactly twenty seconds have passed, which is
    // not enough; at 50001 they go out again.
    watched.lobby.Clock.Advance(20000);
    watched.Silence(bo, 30000);
    watched.Silence(cy, 30000);
    watched.Check();
    EXPECT_TRUE(watched.MessagesOf(ann, ClientTimeoutMonitor::CountdownKey).empty());
    watched.lobby.Clock.Advance(1);
    watched.Silence(ann, 0);
    // Di's silence has grown to 40001 ms with the clock. Without this reset there would be a third
    // countdown.
    watched.Silence(di, 0);
    watched.Check();
    EXPECT_EQ(watched.MessagesOf(ann, ClientTimeoutMonitor::CountdownKey).size(), 2u);
}

TEST(ClientTimeoutMonitorTest, AConnectionWithoutAClientIsDroppedAndOnesNotValidatedAreIgnored) {
    Watched watched;
    const int32_t ann = watched.lobby.Join("ann");
    const int32_t bo = watched.lobby.Join("bo");
    const int32_t cy = watched.lobby.Join("cy");
    watched.lobby.Clock.Set(100000);
    watched.lobby.OnHost([&](Server& server) {
        // Removes bo from the lobby's client list but leaves his connection open, which makes it a
        // connection without a client.
        std::erase_if(server.LobbyInfo().Clients, [&](const SessionClient& client) { return client.Index == bo; });
        watched.lobby.ConnectionOf(server, cy)->Validated = false;
    });
    watched.Silence(ann, 0);
    // Well past the sixty seconds, so only the missing validation can be what keeps cy connected.
    watched.Silence(cy, 90000);
    watched.Check();
    EXPECT_FALSE(watched.lobby.IsConnected(bo));
    // The key shows that bo was dropped as an orphan and not for being silent.
    EXPECT_EQ(watched.MessagesOf(ann, ClientTimeoutMonitor::OrphanKey).size(), 1u);
    EXPECT_TRUE(watched.lobby.IsConnected(cy));
    EXPECT_TRUE(watched.MessagesOf(ann, ClientTimeoutMonitor::CountdownKey).empty());
}

} // namespace ClientTimeoutMonitorTests
} // namespace Veltor::Common
