/*
 * Checks the host's speed factors, its timing helpers and the callbacks that pass connection
 * events on to a host object. The speed factor tests put raw timing values into a
 * SpeedFactorSource and walk a HostSpeedFactors sequence over it; the source carries the time of
 * the next evaluation from one walk to the next. The callback tests build a function first and
 * call it later, then look at what a recording host or the log received.
 */
#include "Veltor.Game/Network/HostConnectionCallbacks.h"
#include "Veltor.Game/Network/HostSpeedFactors.h"
#include "Veltor.Game/Network/HostTiming.h"

#include "Veltor.Game/Network/Sockets/TcpSocket.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/LoopbackTestHost.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
namespace HostSpeedFactorsTests {

using Factors = std::vector<std::pair<int32_t, float>>;

class HostSpeedFactorsTest : public ::testing::Test {
protected:
    HostSpeedFactorsTest() {
        // Reads now at each call, so a test moves time by assigning to it.
        source.Stopwatch = [this] { return now; };
        // With these two values a factor is ((median + lift) / 100 + 10) / 10, so 10 units of
        // median are worth 0.01.
        source.Q = 10;
        source.P = 100;
    }
    // Takes raw values, from which the medians are worked out later; clients are numbered from 1
    // in the order given.
    void SetMedians(std::vector<std::vector<int64_t>> values) {
        source.Clients.clear();
        int32_t client = 1;
        for (std::vector<int64_t>& v : values) source.Clients.push_back({client++, std::move(v)});
    }
    // A sequence can be walked only once, so each run builds a new one over the same source.
    Factors Run() {
        Factors factors;
        HostSpeedFactors sequence(source);
        for (const auto& item : sequence) factors.push_back(item);
        return factors;
    }

    int64_t now = 5000;
    SpeedFactorSource source;
};

TEST_F(HostSpeedFactorsTest, FactorsGrowWithTheMedianAndAreMadeOncePerSecond) {
    SetMedians({{30, 10, 90}, {50}, {5, 15}}); // medians 30, 50 and 10
    // For client 1, (30 / 100 + 10) / 10 = 1.03. An even count averages the middle two, so {5, 15}
    // gives 10 and a factor of 1.01.
    EXPECT_EQ(Run(), (Factors{{1, 1.03f}, {2, 1.05f}, {3, 1.01f}}));
    // The run at 5000 sets the next one for 6000: 5999 yields nothing, and 6000 itself is enough.
    EXPECT_EQ(source.NextEvaluationTime, 6000);
    now = 5999;
    EXPECT_TRUE(Run().empty());
    now = 6000;
    EXPECT_EQ(Run().size(), 3u);
}

TEST_F(HostSpeedFactorsTest, ANegativeMedianLiftsEveryClientAndTheFactorIsCapped) {
    SetMedians({{-20}, {30}, {500}});
    Factors factors = Run();
    ASSERT_EQ(factors.size(), 3u);
    // The lowest median, -20, is brought to 0 by adding 20 to each client. Client 2 then gets (50
    // / 100 + 10) / 10 = 1.05, and client 3 would get 1.52 from 520 without the cap of 1.1.
    EXPECT_EQ(factors[0].second, 1.0f);
    EXPECT_EQ(factors[1].second, ((30.0f + 20.0f) / 100.0f + 10.0f) / 10.0f);
    EXPECT_EQ(factors[2].second, 1.1f);
}

TEST_F(HostSpeedFactorsTest, TheHostsTestsCanSuppressTheFactors) {
    SetMedians({{10}, {HostTiming::MissingValue}});
    source.ClientTest = [](const SpeedFactorSource::ClientTiming& client) {
        return HostTiming::IsNotMissing(client.Values.front());
    };
    // One client that fails its test empties the whole run, client 1 included.
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(source.NextEvaluationTime, 6000); // the second was spent all the same
    source.ClientTest = nullptr;
    source.TableTest = [](const std::vector<SpeedFactorSource::ClientTiming>& clients) { return clients.size() > 2; };
    // Past 6000, so the empty result comes from the table test, which wants more than two clients
    // and gets two.
    now = 7000;
    EXPECT_TRUE(Run().empty());
}

TEST_F(HostSpeedFactorsTest, ASequenceRunsOnceAndCannotBeReset) {
    SetMedians({{10}});
    HostSpeedFactors sequence(source);
    // There is no current item until MoveNext has succeeded.
    EXPECT_THROW(sequence.Current(), InvalidOperationError);
    ASSERT_TRUE(sequence.MoveNext());
    EXPECT_FALSE(sequence.MoveNext());
    EXPECT_FALSE(sequence.MoveNext());
    EXPECT_THROW(sequence.Current(), InvalidOperationError); // the item is cleared at the end
    EXPECT_THROW(sequence.Reset(), NotSupportedError);
}

TEST(HostTimingTest, MediansSortTheirValues) {
    std::vector<int64_t> odd = {9, 1, 5};
    EXPECT_EQ(HostTiming::MedianOfSorted(odd), 5);
    EXPECT_EQ(odd, (std::vector<int64_t>{1, 5, 9}));
    std::vector<int64_t> even = {4, -3, 1, 8};
    // Sorted to -3, 1, 4, 8, the middle pair gives 5 / 2, cut to 2.
    EXPECT_EQ(HostTiming::MedianOfSorted(even), 2);
    std::vector<int64_t> negative = {-3, -4};
    EXPECT_EQ(HostTiming::MedianOfSorted(negative), -3); // truncated towards zero
    std::vector<int64_t> huge = {INT64_MAX, INT64_MAX - 2};
    // The sum of these two does not fit in int64_t, so the average has to be formed without it.
    EXPECT_EQ(HostTiming::MedianOfSorted(huge), INT64_MAX - 1);
    std::vector<int64_t> none;
    EXPECT_THROW(HostTiming::MedianOfSorted(none), IndexOutOfRangeError);
}

TEST(HostTimingTest, ElapsedTimeRoundsUpToStartedSecondsAndTimeOutsCompareWithTheLimit) {
    const int64_t s = 123456;
    auto since = HostTiming::CeilingSecondsSinceFunction(s);
    EXPECT_EQ(since(s), 0);
    // One millisecond already counts as a second and 1000 still count as one; 1001 start the next.
    EXPECT_EQ(since(s + 1), 1);
    EXPECT_EQ(since(s + 1000), 1);
    EXPECT_EQ(since(s + 1001), 2);
    // From 100 to 151 is 51, beyond the limit of 50; exactly 50 is not yet a timeout.
    EXPECT_TRUE(HostTiming::TimedOut(100, 50, 151));
    EXPECT_FALSE(HostTiming::TimedOut(100, 50, 150));
    EXPECT_TRUE(HostTiming::PassesStateFilter(19));
    EXPECT_FALSE(HostTiming::PassesStateFilter(HostTiming::ExcludedState));
}

TEST(HostConnectionCallbacksTest, TheErrorLoggerNamesTheClientAndSetsTheFlag) {
    Testing::CapturedLog log;
    // Shared with the logger, so the test can see the flag that the callback sets.
    auto failed = std::make_shared<std::atomic<bool>>(false);
    auto logger = HostConnectionCallbacks::ErrorLogger("Alice", failed);
    logger(std::runtime_error("reset by peer"));
    EXPECT_TRUE(failed->load());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"server: Connection to Alice failed: reset by peer"}));
}

// Stands in for the game host: keeps what its handler was given.
struct RecordingHost {
    void HandleNewConnection(std::unique_ptr<NetworkSocket> connection, const int32_t& value) {
        Connections.push_back(std::move(connection));
        Values.push_back(value);
    }
    void Kick(int32_t client, std::string reason, bool ban) {
        Calls.push_back(fmt::format("{} {} {}", client, reason, ban));
    }
    void Relay(std::string_view text, const int32_t& client) { Calls.push_back(fmt::format("{} to {}", text, client)); }
    std::vector<std::unique_ptr<NetworkSocket>> Connections;
    std::vector<int32_t> Values;
    std::vector<std::string> Calls;
};

TEST(HostConnectionCallbacksTest, TheOtherForwardersCallTheHostWithTheirCapturedValues) {
    RecordingHost host;
    // The arguments are bound now and Kick runs later, with "flood" arriving as its std::string.
    // The host is used by reference, so it must outlive the function.
    std::function<void()> kick = HostConnectionCallbacks::CallForwarder(host, &RecordingHost::Kick, 3, "flood", true);
    // Only the client is bound here; the text comes with each call, so one function can relay
    // many.
    std::function<void(std::string_view)> relay =
        HostConnectionCallbacks::ArgumentForwarder(host, &RecordingHost::Relay, int32_t{2});
    EXPECT_TRUE(host.Calls.empty());
    kick();
    relay("hello");
    relay("again");
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"3 flood true", "hello to 2", "again to 2"}));
}

TEST(HostConnectionCallbacksTest, TheForwarderHandsALoopbackConnectionToTheHostWithItsValue) {
    for (const char* address : {"127.0.0.1", "::1"}) {
        Testing::LoopbackTestHost listener(IpAddress::TryParse(address));
        RecordingHost host;
        auto forward =
            HostConnectionCallbacks::NewConnectionForwarder(host, &RecordingHost::HandleNewConnection, int32_t{42});
        // Connect can finish before Accept because the system queues the new connection on the
        // listening socket.
        std::unique_ptr<NetworkSocket> connection = TcpSocket::Connect(listener.EndPoint());
        ASSERT_TRUE(listener.Accept());
        forward(std::move(connection));
        ASSERT_EQ(host.Connections.size(), 1u);
        EXPECT_EQ(host.Values, (std::vector<int32_t>{42}));
        // The remote end is the listener itself, which shows that the connected socket reached the
        // host through the move.
        EXPECT_EQ(host.Connections[0]->RemoteEndPoint(), listener.EndPoint());
    }
}

} // namespace HostSpeedFactorsTests
} // namespace Veltor
