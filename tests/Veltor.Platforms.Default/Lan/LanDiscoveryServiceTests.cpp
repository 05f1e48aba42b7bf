/*
 * Drives the discovery service without a network or real time. The fake backend records each
 * browser and listener the service creates, and the tests call their handlers as the system would.
 * The service handles those callbacks on a serial queue whose clock is a plain number, so a test
 * first calls a handler, then runs the queue, then looks at the result. Timeouts and retries are
 * reached by advancing the clock. Only the bridge and tunnel cases open real loopback sockets.
 */
#include "Veltor.Platforms.Default/Lan/LanDiscoveryRegistry.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Lan/BonjourServiceKey.h"

#include "LoopbackTcp.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace Veltor::Platforms {
namespace LanDiscoveryServiceTests {

// The in-process service discovery: it hands out browsers and listeners
// whose handlers the tests call, and resolves services to loopback ports.
class FakeBackend final : public DnsSdBackend {
public:
    struct Browser final : DnsSdBrowser {
        DnsSdBrowserHandlers Handlers;
        bool Started = false;
        // Shared with the backend's list, so a test can still read the flag after the browser
        // itself is gone.
        std::shared_ptr<bool> Cancelled = std::make_shared<bool>(false);
        void Start() override { Started = true; }
        void Cancel() override { *Cancelled = true; }
    };
    struct Listener final : DnsSdListener {
        DnsSdListenerHandlers Handlers;
        std::vector<std::pair<std::string, std::string>> Txt;
        std::string Instance;
        bool Started = false;
        std::shared_ptr<bool> Cancelled = std::make_shared<bool>(false);
        // Keeps only the instance name and the entries; the service type is not recorded.
        void SetAdvertisement(const std::string& instance, const std::string&,
                              const std::vector<std::pair<std::string, std::string>>& txt) override {
            Instance = instance;
            Txt = txt;
        }
        void Start() override { Started = true; }
        void Cancel() override { *Cancelled = true; }
    };

    std::unique_ptr<DnsSdBrowser> CreateBrowser(const std::string&, DnsSdBrowserHandlers handlers) override {
        auto browser = std::make_unique<Browser>();
        browser->Handlers = std::move(handlers);
        // The plain pointer is noted before ownership passes to the service.
        Browsers.push_back(browser.get());
        BrowserCancels.push_back(browser->Cancelled);
        return browser;
    }
    std::unique_ptr<DnsSdListener> CreateListener(DnsSdListenerHandlers handlers) override {
        auto listener = std::make_unique<Listener>();
        listener->Handlers = std::move(handlers);
        Listeners.push_back(listener.get());
        ListenerCancels.push_back(listener->Cancelled);
        ListenerStarts.push_back(Clock ? *Clock : 0);
        return listener;
    }
    // Looks up by instance name alone; a name the test did not register does not resolve.
    std::optional<IpEndPoint> Resolve(const DnsSdService& service) override {
        auto found = Services.find(service.Name);
        if (found == Services.end()) return std::nullopt;
        return found->second;
    }

    // Pointers stay valid while the service holds the objects; tests only
    // touch the newest ones. Whether each was cancelled outlives it (the
    // service lets a cancelled one go).
    std::vector<Browser*> Browsers;
    std::vector<Listener*> Listeners;
    std::vector<std::shared_ptr<bool>> BrowserCancels, ListenerCancels;
    std::vector<int64_t> ListenerStarts;
    std::map<std::string, IpEndPoint> Services;
    // Points at the fixture's time; null when a test uses the backend without a fixture, and
    // starts are then noted as 0.
    const int64_t* Clock = nullptr;
};

// Packs the text with the game's own codec, so the service should put the chunks together again
// into exactly this info.
DnsSdTxtRecord GameTxt(const std::string& info) {
    DnsSdTxtRecord txt;
    DiscoveryCodec::KeyedTexts chunks = DiscoveryCodec::EncodeChunks(info, 64);
    for (std::size_t i = 0; i < chunks.Count(); ++i) txt.emplace_back(chunks.At(i).first, chunks.At(i).second);
    return txt;
}

class LanDiscoveryServiceTest : public testing::Test {
protected:
    LanDiscoveryServiceTest()
        : queue_(false, [this] { return now_; }), backend_(std::make_shared<FakeBackend>()),
          service_(backend_, LanDiscoverySettings{true, true, false}, queue_) {
        // The backend reads the same number as the queue, so the two cannot disagree about the
        // time.
        backend_->Clock = &now_;
        service_.AddChanged([this] { ++changes_; });
    }
    void Advance(int64_t ms) {
        // Time moves first, then everything due by the new time runs, including work due exactly
        // then.
        now_ += ms;
        queue_.RunDue();
    }
    // Runs what a handler has just posted without letting time pass. Without it the service would
    // not yet have seen the callback.
    void RunNow() { queue_.RunDue(); }

    // Declared first because the queue's clock and the backend read it, so it is also destroyed
    // last.
    int64_t now_ = 0;
    SerialDispatchQueue queue_;
    std::shared_ptr<FakeBackend> backend_;
    LanDiscoveryService service_;
    int changes_ = 0;
};

TEST_F(LanDiscoveryServiceTest, GamePortsOutsideTheRangeAreRefused) {
    EXPECT_THROW(service_.StartAdvertising({}, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(service_.StartAdvertising({}, 65536), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(service_.StartAdvertising({}, 1));
    EXPECT_NO_THROW(service_.StartAdvertising({}, 65535));
    // The two refused calls created no listener.
    EXPECT_EQ(backend_->Listeners.size(), 2u);
    // Starting again replaces the first listener, which has to be cancelled.
    EXPECT_TRUE(*backend_->ListenerCancels[0]);
}

TEST_F(LanDiscoveryServiceTest, ListenerFailuresRetryWithBackoffFiveTimes) {
    service_.StartAdvertising({{"k", "v"}}, 4000);
    ASSERT_EQ(backend_->Listeners.size(), 1u);
    // Each round fails the newest listener and expects its successor exactly when the delay is
    // over: in the first round nothing at 249 ms, a new listener at 250.
    for (int64_t delay : {250, 500, 1000, 2000, 4000}) {
        const std::size_t before = backend_->Listeners.size();
        backend_->Listeners.back()->Handlers.OnState(DnsSdListenerState::Failed, "refused", 0);
        // Handles the failure at the current time, so the retry delay is counted from here and not
        // from the next advance.
        RunNow();
        Advance(delay - 1);
        EXPECT_EQ(backend_->Listeners.size(), before) << delay;
        Advance(1);
        ASSERT_EQ(backend_->Listeners.size(), before + 1) << delay;
    }
    backend_->Listeners.back()->Handlers.OnState(DnsSdListenerState::Failed, "refused", 0);
    RunNow();
    // One first listener and five retries make six. After the sixth failure nothing is scheduled
    // any more.
    EXPECT_FALSE(queue_.NextDue());
    EXPECT_FALSE(service_.HasListener());
    // New entries alone do not revive a listener that was given up; an explicit start does, and
    // makes the seventh.
    service_.UpdateAdvertisement({{"k", "w"}});
    EXPECT_EQ(backend_->Listeners.size(), 6u);
    service_.StartAdvertising({{"k", "w"}}, 4000);
    EXPECT_EQ(backend_->Listeners.size(), 7u);
}

TEST_F(LanDiscoveryServiceTest, OnlyTheFirst180TxtEntriesAreAdvertised) {
    LanDiscoveryService::TxtEntries entries;
    // k0 to k180, one more than is advertised, so k180 is the entry that falls away.
    for (int i = 0; i < 181; ++i) entries.emplace_back(fmt::format("k{}", i), "v");
    service_.StartAdvertising(entries, 4000);
    ASSERT_EQ(backend_->Listeners.size(), 1u);
    EXPECT_EQ(backend_->Listeners[0]->Txt.size(), 180u);
    EXPECT_EQ(backend_->Listeners[0]->Txt.back().first, "k179");
    EXPECT_EQ(backend_->Listeners[0]->Instance, service_.InstanceName());
}

// Being ready is not enough: if no advertised endpoint is reported within 3000 ms, the listener is
// dropped and the usual retry follows.
TEST_F(LanDiscoveryServiceTest, AListenerNeverAdvertisedCountsAsFailed) {
    service_.StartAdvertising({}, 4000);
    backend_->Listeners[0]->Handlers.OnState(DnsSdListenerState::Ready, "", 5000);
    RunNow();
    Advance(2999);
    EXPECT_TRUE(service_.HasListener());
    Advance(1);
    EXPECT_FALSE(service_.HasListener());
    // The first retry delay, as after a reported failure.
    Advance(250);
    EXPECT_TRUE(service_.HasListener());
    // Advertised in time: it stays.
    backend_->Listeners.back()->Handlers.OnAdvertisedEndpoint("host:5000", true);
    backend_->Listeners.back()->Handlers.OnState(DnsSdListenerState::Ready, "", 5000);
    Advance(5000);
    EXPECT_TRUE(service_.HasListener());
    // A successful advertisement sets the count of failed attempts back to zero.
    EXPECT_EQ(service_.ListenerAttempts(), 0);
}

TEST_F(LanDiscoveryServiceTest, BrowsedServicesWithGameTxtBecomeGames) {
    service_.StartBrowsing();
    ASSERT_EQ(backend_->Browsers.size(), 1u);
    auto& handlers = backend_->Browsers[0]->Handlers;
    handlers.OnState(DnsSdBrowserState::Ready, "");
    DnsSdTxtRecord txt = GameTxt("Game:\n\tName: One");
    txt.emplace_back("flag", std::nullopt); // no value: skipped
    handlers.OnChange(std::nullopt, DnsSdBrowseResult{{"one", LanDiscoveryService::ServiceType, "local."}, txt});
    handlers.OnChange(std::nullopt,
                      DnsSdBrowseResult{{"bad", LanDiscoveryService::ServiceType, "local."}, std::nullopt});
    RunNow();
    LanDiscoveryService::GameList games = service_.Games();
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ((*games)[0].Key, BonjourServiceKey::Make("one", LanDiscoveryService::ServiceType, "local."));
    EXPECT_EQ((*games)[0].Info, "Game:\n\tName: One");
    // Two services were reported, but the one without a TXT record gives no game, so there is just
    // one change.
    EXPECT_EQ(changes_, 1);

    // A replaced browser's late callbacks change nothing.
    const DnsSdBrowserHandlers old = handlers;
    service_.StopBrowsing();
    // Stopping empties the list and reports that at once, without the queue being run.
    EXPECT_EQ(changes_, 2);
    service_.StartBrowsing();
    old.OnChange(std::nullopt,
                 DnsSdBrowseResult{{"two", LanDiscoveryService::ServiceType, "local."}, GameTxt("Game:\n\tName: Two")});
    RunNow();
    // A new browser is active by now, so the late callback must be recognised as belonging to the
    // old one; otherwise game two would appear here.
    EXPECT_TRUE(service_.Games()->empty());
}

TEST_F(LanDiscoveryServiceTest, SuspendEmptiesTheGamesAndResumeRestartsOnlyWhatWasRequested) {
    service_.StartBrowsing();
    backend_->Browsers[0]->Handlers.OnChange(
        std::nullopt, DnsSdBrowseResult{{"one", LanDiscoveryService::ServiceType, "local."}, GameTxt("x: y")});
    RunNow();
    ASSERT_EQ(service_.Games()->size(), 1u);
    const int before = changes_;
    service_.Suspend();
    EXPECT_TRUE(service_.Games()->empty());
    // One report for the emptied list, not one for each game.
    EXPECT_EQ(changes_, before + 1);
    EXPECT_TRUE(*backend_->BrowserCancels[0]);
    service_.Resume();
    EXPECT_TRUE(service_.HasBrowser());
    EXPECT_FALSE(service_.HasListener()); // advertising was never requested
    service_.Dispose();
    // After disposal a start throws instead of being ignored.
    EXPECT_THROW(service_.StartBrowsing(), ObjectDisposedError);
    EXPECT_THROW(service_.StartAdvertising({}, 1), ObjectDisposedError);
}

// With default settings the start calls are accepted but create nothing, and they do not throw.
TEST(LanDiscoverySettingsTest, EverythingIsOffByDefault) {
    SerialDispatchQueue queue(false);
    auto backend = std::make_shared<FakeBackend>();
    LanDiscoveryService service(backend, LanDiscoverySettings{}, queue);
    service.StartBrowsing();
    service.StartAdvertising({}, 4000);
    EXPECT_TRUE(backend->Browsers.empty());
    EXPECT_TRUE(backend->Listeners.empty());
    EXPECT_FALSE(service.HasBeacon());
}

TEST_F(LanDiscoveryServiceTest, KeysResolveToEndpointsOrToATunnelOfOurType) {
    IpEndPoint endpoint;
    // A plain address is parsed directly and needs neither the backend nor a tunnel.
    EXPECT_TRUE(service_.TryResolve("127.0.0.1:4567", endpoint));
    EXPECT_EQ(endpoint, IpEndPoint(IpAddress::V4({127, 0, 0, 1}), 4567));
    // The key is well formed, but its service type is not ours, so it is refused.
    EXPECT_FALSE(service_.TryResolve(BonjourServiceKey::Make("one", "_other._tcp", "local."), endpoint));
    EXPECT_FALSE(service_.TryResolve("nonsense", endpoint));

    Testing::LoopbackServer remote;
    backend_->Services["one"] = IpEndPoint(IpAddress::V4({127, 0, 0, 1}), remote.Port);
    ASSERT_TRUE(
        service_.TryResolve(BonjourServiceKey::Make("one", LanDiscoveryService::ServiceType, "local."), endpoint));
    // The endpoint is the tunnel's own listener on this machine. Connecting to it has to reach the
    // remote server, which the accept below confirms.
    EXPECT_EQ(endpoint.Address(), IpAddress::V4({127, 0, 0, 1}));
    const int client = Testing::ConnectTo(endpoint.Port());
    ASSERT_GE(client, 0);
    const int served = remote.Accept();
    EXPECT_GE(served, 0);
    ::close(client);
    if (served >= 0) ::close(served);
}

TEST_F(LanDiscoveryServiceTest, IncomingConnectionsAreBridgedToTheGamePort) {
    Testing::LoopbackServer game;
    service_.StartAdvertising({}, game.Port);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Passes pair[0] on as an accepted connection; the test keeps pair[1] as the remote player and
    // closes only that end.
    backend_->Listeners[0]->Handlers.OnNewConnection(pair[0]);
    RunNow();
    const int local = game.Accept();
    ASSERT_GE(local, 0);
    ASSERT_EQ(::send(pair[1], "hi", 2, MSG_NOSIGNAL), 2);
    char buffer[2] = {};
    pollfd waiting{local, POLLIN, 0};
    // Waits at most three seconds, so that the receive below cannot block for ever.
    ASSERT_GT(::poll(&waiting, 1, 3000), 0);
    EXPECT_EQ(::recv(local, buffer, 2, 0), 2);
    service_.Dispose(); // closes the bridge
    ::close(local);
    ::close(pair[1]);
}

TEST_F(LanDiscoveryServiceTest, TheRegistryShowsTheBrowseRecordsTheirChangesAndTheirAddresses) {
    // An aliasing shared_ptr with an empty owner: it points at the fixture's service but never
    // deletes it. The registry is a local and goes away before the fixture does.
    LanDiscoveryRegistry registry(std::shared_ptr<LanDiscoveryService>(std::shared_ptr<void>(), &service_));
    int seen = 0;
    const DiscoveryRegistry::HandlerId id = registry.AddChanged([&seen] { ++seen; });
    service_.StartBrowsing();
    backend_->Browsers[0]->Handlers.OnChange(
        std::nullopt, DnsSdBrowseResult{{"one", LanDiscoveryService::ServiceType, "local."}, GameTxt("x: y")});
    RunNow();
    const std::vector<DiscoveredEntry> records = registry.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Info, "x: y");
    EXPECT_EQ(seen, 1);
    // An address key comes back as the same text, and a key that cannot be resolved as no value.
    EXPECT_EQ(registry.ResolveAddress("127.0.0.1:4567"), "127.0.0.1:4567");
    EXPECT_EQ(registry.ResolveAddress("nonsense"), std::nullopt);
    registry.RemoveChanged(id);
    service_.StopBrowsing();
    // Stopping does change the list, so without the removal the handler would have counted a
    // second time.
    EXPECT_EQ(seen, 1);
}

} // namespace LanDiscoveryServiceTests
} // namespace Veltor::Platforms
