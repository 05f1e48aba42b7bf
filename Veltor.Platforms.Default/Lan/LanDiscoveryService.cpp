/*
 * Browses for and advertises LAN games, and bridges connections between remote services and the
 * local game. Public calls and queued backend events change the state under lock_, collect what
 * must be ended, logged or announced in a Released, and hand that to Finish after unlocking.
 * Browser and listener events carry the generation they were started with, so late ones are
 * dropped once a reset has raised it. Failures lead to delayed retries. Suspend takes everything
 * down but keeps the requests, from which Resume starts again; Dispose clears them for good.
 */
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"

#include "Veltor.Game/Network/Discovery/LanGameInfo.h"
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Platforms.Default/Lan/BonjourServiceKey.h"
#include "Veltor.Platforms.Default/Lan/DiscoveryPolicy.h"
#include "Veltor.Platforms.Default/Lan/LanLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include <unistd.h>

namespace Veltor::Platforms {

namespace {

// Each draw adds eight hex digits, so two draws make sixteen, of which the first twelve are kept.
std::string RandomInstanceSuffix() {
    std::random_device device;
    std::string text;
    while (text.size() < 12) text += fmt::format("{:08x}", device());
    return text.substr(0, 12);
}

} // namespace

// Delayed tasks and backend callbacks reach the service through this: the
// destructor clears the pointer under the mutex, so a task either runs on a
// live service or not at all.
struct LanDiscoveryService::Guard {
    // Held for the whole run of a posted task, so the destructor waits for a running task before
    // it clears Service.
    std::mutex Lock;
    LanDiscoveryService* Service = nullptr;
};

SerialDispatchQueue& LanDiscoveryService::SharedQueue() {
    static SerialDispatchQueue queue(true);
    return queue;
}

LanDiscoveryService::LanDiscoveryService(std::shared_ptr<DnsSdBackend> backend, LanDiscoverySettings settings,
                                         SerialDispatchQueue& queue, BeaconFactory beaconFactory)
    : backend_(std::move(backend)), settings_(settings), queue_(&queue), beaconFactory_(std::move(beaconFactory)),
      guard_(std::make_shared<Guard>()), instanceName_(InstancePrefix + RandomInstanceSuffix()),
      games_(std::make_shared<const std::vector<DiscoveredEntry>>()) {
    if (!backend_) throw ArgumentNullError("LAN discovery needs a service discovery backend", "backend");
    if (!beaconFactory_)
        beaconFactory_ = [](LanProbeBeacon::PeerCallback callback) {
            return std::make_unique<LanProbeBeacon>(std::move(callback));
        };
    // Set as the last step: a constructor that throws above leaves no pointer to a half-built
    // service behind.
    guard_->Service = this;
}

LanDiscoveryService::~LanDiscoveryService() {
    // Dispose runs while the guard still points here. Its errors are logged and stop here, because
    // an exception leaving a destructor ends the program.
    try {
        Dispose();
    } catch (const std::exception& e) {
        LogLan(fmt::format("Closing LAN discovery failed: {}", e.what()));
    }
    // Waits for a task that is running now; later ones find null and do nothing. The service must
    // not be destroyed from within one of its own tasks, since that thread already holds this
    // mutex.
    std::lock_guard guard(guard_->Lock);
    guard_->Service = nullptr;
}

// Runs the task on the queue after the delay in milliseconds. The queue holds the guard only
// weakly, so a waiting task does not keep it alive. The task runs with the guard's mutex held but
// without lock_, which it must take itself, and it should use the reference it is given instead of
// a captured pointer.
void LanDiscoveryService::Post(int64_t delay, std::function<void(LanDiscoveryService&)> task) {
    std::weak_ptr<Guard> weak = guard_;
    queue_->PostAfter(delay, [weak, task = std::move(task)] {
        std::shared_ptr<Guard> guard = weak.lock();
        if (!guard) return;
        std::lock_guard hold(guard->Lock);
        if (guard->Service != nullptr) task(*guard->Service);
    });
}

// Carries out the work gathered under lock_, and must be called without it: closing a bridge leads
// to OnBridgeClosed, which takes lock_ itself. The change event comes last, so its handlers see
// the finished state and can call back into the service. The released objects are destroyed later,
// when the caller's Released goes out of scope.
void LanDiscoveryService::Finish(Released& released) {
    if (released.Browser) released.Browser->Cancel();
    if (released.Listener) released.Listener->Cancel();
    if (released.Beacon) released.Beacon->Stop();
    for (auto& bridge : released.Bridges) bridge->Close();
    for (const std::string& line : released.Log) LogLan(line);
    if (released.Changed) changed_.Raise();
}

// The pointer is never null, as the constructor and RebuildSnapshot both set a list. A list once
// handed out does not change; the next change replaces games_ with another one.
LanDiscoveryService::GameList LanDiscoveryService::Games() const {
    std::lock_guard guard(lock_);
    return games_;
}

// Unlike Games, this includes the probe replies.
std::vector<DiscoveredEntry> LanDiscoveryService::AllDiscovered() const {
    std::lock_guard guard(lock_);
    std::vector<DiscoveredEntry> all;
    for (const auto& [key, entry] : discovered_) all.push_back(entry);
    return all;
}

int32_t LanDiscoveryService::ListenerAttempts() const {
    std::lock_guard guard(lock_);
    return listenerRetryAttempt_;
}

bool LanDiscoveryService::HasListener() const {
    std::lock_guard guard(lock_);
    return listener_ != nullptr;
}

bool LanDiscoveryService::HasBrowser() const {
    std::lock_guard guard(lock_);
    return browser_ != nullptr;
}

bool LanDiscoveryService::HasBeacon() const {
    std::lock_guard guard(lock_);
    return beacon_ != nullptr;
}

// Needs lock_. The raised generation makes queued events, retries and watchdog tasks of the
// earlier browser return without effect; the counters start again from zero. It does not touch
// browser_ itself, which the caller moves out or replaces.
void LanDiscoveryService::ResetBrowser() {
    browserRetryAttempt_ = 0;
    browserWatchdogCount_ = 0;
    browserRetryPending_ = false;
    browserState_ = DnsSdBrowserState::Setup;
    ++browserGeneration_;
}

void LanDiscoveryService::ResetListener() {
    listenerRetryAttempt_ = 0;
    listenerRetryPending_ = false;
    ++listenerGeneration_;
    // The epoch voids a waiting advertisement check, as the generation voids events and retries.
    ++advertisementEpoch_;
    advertisedEndpoints_.clear();
}

bool LanDiscoveryService::HasBonjourEntry() const {
    return std::any_of(discovered_.begin(), discovered_.end(),
                       [](const auto& entry) { return !LanProbeCodec::IsProbeKey(entry.first); });
}

bool LanDiscoveryService::RemoveBonjourEntries() {
    return std::erase_if(discovered_, [](const auto& entry) { return !LanProbeCodec::IsProbeKey(entry.first); }) > 0;
}

// Needs lock_ and must follow each change to discovered_ that readers of Games should see. It
// raises no event: the caller sets Released::Changed for that.
void LanDiscoveryService::RebuildSnapshot() {
    // Probe replies stay out of the list: only TryResolve takes their keys.
    auto games = std::make_shared<std::vector<DiscoveredEntry>>();
    for (const auto& [key, entry] : discovered_)
        if (!LanProbeCodec::IsProbeKey(key)) games->push_back(entry);
    // One shared empty list serves each rebuild that finds no games.
    static const GameList empty = std::make_shared<const std::vector<DiscoveredEntry>>();
    games_ = games->empty() ? empty : GameList(std::move(games));
}

// Needs lock_ and an empty browser_. It keeps the current generation and counters, because retries
// and watchdog restarts must go on counting; callers that want a fresh start call ResetBrowser
// first.
void LanDiscoveryService::StartBrowserLocked(Released&) {
    const int64_t generation = browserGeneration_;
    DnsSdBrowserHandlers handlers;
    // The handlers may run on any backend thread, so they only copy their arguments into a posted
    // task. They use this pointer until the browser is cancelled, which Dispose does before the
    // service goes away.
    handlers.OnState = [this, generation](DnsSdBrowserState state, const std::string& error) {
        Post(0,
             [generation, state, error](LanDiscoveryService& self) { self.OnBrowserState(generation, state, error); });
    };
    handlers.OnChange = [this, generation](const std::optional<DnsSdBrowseResult>& removed,
                                           const std::optional<DnsSdBrowseResult>& added) {
        Post(0, [generation, removed, added](LanDiscoveryService& self) {
            self.OnBrowseChange(generation, removed, added);
        });
    };
    browser_ = backend_->CreateBrowser(ServiceType, std::move(handlers));
    if (!browser_) throw InvalidOperationError("The service discovery backend gave no browser");
    browserState_ = DnsSdBrowserState::Setup;
    browser_->Start();
}

// The beacon reports straight to OnProbePeers, without the queue, so that method compares the
// beacon's address instead of a generation.
void LanDiscoveryService::StartBeaconLocked() {
    if (!settings_.ProbeBeacon) return;
    beacon_ =
        beaconFactory_([this](LanProbeBeacon& beacon, LanProbeBeacon::Snapshot peers) { OnProbePeers(beacon, peers); });
    beacon_->Start();
}

void LanDiscoveryService::StartBrowsing() {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (disposed_) throw ObjectDisposedError("The LAN discovery service is disposed");
        if (!settings_.Browsing) {
            released.Log.push_back("LAN browsing is off in the settings");
        } else {
            browseRequested_ = true;
            // A second call while browsing changes nothing. If a retry is waiting, browser_ is
            // empty: the reset voids that retry and the browser starts at once. While suspended
            // only the request is kept, and Resume acts on it.
            if (!browser_ && !suspended_) {
                ResetBrowser();
                StartBrowserLocked(released);
            }
            if (!beacon_ && !suspended_) StartBeaconLocked();
        }
    }
    Finish(released);
}

// Forgets the found games and the probe replies together. Bridges already running are left alone,
// so a joined game goes on.
void LanDiscoveryService::StopBrowsing() {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (disposed_) return;
        browseRequested_ = false;
        ResetBrowser();
        released.Browser = std::move(browser_);
        released.Beacon = std::move(beacon_);
        released.Changed = !discovered_.empty();
        discovered_.clear();
        // With nothing discovered the list was empty already, so neither a rebuild nor an event is
        // needed.
        if (released.Changed) RebuildSnapshot();
    }
    Finish(released);
}

void LanDiscoveryService::OnBrowserState(int64_t generation, DnsSdBrowserState state, const std::string& error) {
    Released released;
    {
        std::lock_guard guard(lock_);
        // An event can wait in the queue while the browser is stopped or replaced; the generation
        // tells it apart.
        if (!browser_ || generation != browserGeneration_) return;
        browserState_ = state;
        released.Log.push_back(fmt::format("LAN browser {} state {}{}", generation, static_cast<int32_t>(state),
                                           error.empty() ? "" : ": " + error));
        if (state == DnsSdBrowserState::Ready) {
            // Reaching Ready ends a row of failures, so the next failure starts again at the
            // shortest delay. The watchdog count is kept, since a ready browser may still find
            // nothing.
            browserRetryAttempt_ = 0;
            browserRetryPending_ = false;
            ArmBrowserWatchdog(released);
        } else if (state == DnsSdBrowserState::Failed) {
            // Only the browser's own finds go. Probe replies come from the beacon, which is still
            // running.
            released.Changed = RemoveBonjourEntries();
            if (released.Changed) RebuildSnapshot();
            released.Browser = std::move(browser_);
            browserState_ = DnsSdBrowserState::Setup;
            ScheduleBrowserRetry(released);
        }
    }
    Finish(released);
}

// Needs lock_. The first failure finds attempt 0, stores 1 and waits 250 ms; the fifth stores 5
// and waits 4000 ms; a sixth without a Ready between finds 5 and gives up.
void LanDiscoveryService::ScheduleBrowserRetry(Released& released) {
    if (!browseRequested_ || suspended_ || disposed_) return;
    const int32_t attempt = browserRetryAttempt_;
    if (attempt >= DiscoveryPolicy::MaxRetries) {
        browserRetryPending_ = false;
        released.Log.push_back("LAN browsing failed too often: no more retries");
        return;
    }
    browserRetryAttempt_ = attempt + 1;
    browserRetryPending_ = true;
    const int64_t generation = browserGeneration_;
    Post(*DiscoveryPolicy::Backoff(attempt + 1), [generation, attempt](LanDiscoveryService& self) {
        Released later;
        {
            std::lock_guard guard(self.lock_);
            // Much can happen during the delay: a stop, a suspend, a restart by hand or a further
            // failure. The stored attempt must still be the one this task was posted for, or
            // another retry has taken its place.
            if (!self.browserRetryPending_ || self.browserRetryAttempt_ != attempt + 1 || self.browser_ ||
                generation != self.browserGeneration_ || !self.browseRequested_ || self.suspended_ || self.disposed_)
                return;
            self.browserRetryPending_ = false;
            self.StartBrowserLocked(later);
        }
        self.Finish(later);
    });
}

// Needs lock_. Each call raises the count, and a task acts only while the count is still its own,
// so arming again replaces the earlier watchdog.
void LanDiscoveryService::ArmBrowserWatchdog(Released& released) {
    if (!browseRequested_ || suspended_ || disposed_ || browserState_ != DnsSdBrowserState::Ready) return;
    const int32_t count = ++browserWatchdogCount_;
    std::optional<int64_t> delay = DiscoveryPolicy::WatchdogDelay(count);
    if (!delay) {
        released.Log.push_back("The LAN browser found nothing: the watchdog gives up");
        return;
    }
    const int64_t generation = browserGeneration_;
    DnsSdBrowser* watched = browser_.get();
    Post(*delay, [count, generation, watched](LanDiscoveryService& self) {
        Released later;
        {
            std::lock_guard guard(self.lock_);
            // The address is only compared, never followed, as the watched browser may be gone by
            // now. One parsed game in the table is enough to leave the browser running.
            if (self.browserWatchdogCount_ != count || self.browser_.get() != watched || !watched ||
                generation != self.browserGeneration_ || self.browserState_ != DnsSdBrowserState::Ready ||
                self.HasBonjourEntry())
                return;
            // The old browser is moved aside first, to be cancelled after unlocking. The count
            // stays, so when the new browser gets ready the wait grows: after 5000 ms comes 10000
            // ms.
            later.Browser = std::move(self.browser_);
            later.Log.push_back("The LAN browser found nothing: restarting it");
            self.StartBrowserLocked(later);
        }
        self.Finish(later);
    });
}

void LanDiscoveryService::OnBrowseChange(int64_t generation, const std::optional<DnsSdBrowseResult>& removed,
                                         const std::optional<DnsSdBrowseResult>& added) {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (!browser_ || generation != browserGeneration_ || suspended_ || disposed_) return;
        bool changed = false;
        // The removal goes before the addition: a changed service can carry the same key in both,
        // and the other order would erase the entry just stored.
        if (removed)
            changed |= discovered_.erase(BonjourServiceKey::Make(removed->Service.Name, removed->Service.Type,
                                                                 removed->Service.Domain)) > 0;
        if (added) {
            const std::string key =
                BonjourServiceKey::Make(added->Service.Name, added->Service.Type, added->Service.Domain);
            std::string info, reason;
            bool parsed = false;
            if (!added->Txt) {
                reason = "no TXT record";
            } else {
                std::map<std::string, std::string> txt;
                // Entries without a value are left out, while an empty value is kept. If a key
                // comes twice, emplace keeps the first.
                for (const auto& [entryKey, value] : *added->Txt)
                    if (value) txt.emplace(entryKey, *value);
                parsed = LanGameInfo::TryParseTxt(txt, info, reason);
            }
            if (parsed) {
                discovered_[key] = DiscoveredEntry(key, info);
                // A found game proves that browsing works. The zero also voids a waiting watchdog,
                // and if the game leaves later, the wait starts again at 5000 ms.
                browserWatchdogCount_ = 0;
                changed = true;
                released.Log.push_back(fmt::format("LAN game found: {}", added->Service.Name));
            } else {
                released.Log.push_back(fmt::format("LAN service {} skipped: {}", key, reason));
            }
        }
        if (changed) RebuildSnapshot();
        if (!HasBonjourEntry() && browserState_ == DnsSdBrowserState::Ready) ArmBrowserWatchdog(released);
        released.Changed = changed;
    }
    Finish(released);
}

// Treats the snapshot as the full set of peers: probe entries missing from it are erased, new or
// altered ones are stored, and the browser's entries stay untouched.
void LanDiscoveryService::OnProbePeers(LanProbeBeacon& beacon, const LanProbeBeacon::Snapshot& peers) {
    Released released;
    {
        std::lock_guard guard(lock_);
        // A beacon that was stopped or replaced can still deliver a last report; it no longer
        // matches beacon_.
        if (beacon_.get() != &beacon || suspended_ || disposed_) return;
        // Points into the snapshot, which the caller keeps alive during this call. The first entry
        // wins if a key comes twice.
        std::map<std::string, const DiscoveredEntry*> replies;
        for (const DiscoveredEntry& entry : *peers) replies.emplace(entry.Key, &entry);
        bool changed = std::erase_if(discovered_, [&](const auto& entry) {
                           return LanProbeCodec::IsProbeKey(entry.first) && !replies.contains(entry.first);
                       }) > 0;
        for (const auto& [key, reply] : replies) {
            auto found = discovered_.find(key);
            if (found == discovered_.end() || found->second.Info != reply->Info) {
                discovered_[key] = *reply;
                changed = true;
            }
        }
        if (changed) {
            RebuildSnapshot();
            if (!HasBonjourEntry() && browserState_ == DnsSdBrowserState::Ready) ArmBrowserWatchdog(released);
        }
        released.Changed = changed;
    }
    Finish(released);
}

// Works in two locked steps with Finish between them, so the old listener is cancelled before the
// new one is made. Calling it again replaces the entries and the port.
void LanDiscoveryService::StartAdvertising(const TxtEntries& entries, int32_t gamePort) {
    if (gamePort < 1 || gamePort > 65535)
        throw ArgumentOutOfRangeError(fmt::format("A game port of {} cannot be advertised", gamePort), "gamePort");
    Released released;
    {
        std::lock_guard guard(lock_);
        if (disposed_) throw ObjectDisposedError("The LAN discovery service is disposed");
        if (!settings_.Advertising) {
            released.Log.push_back("LAN advertising is off in the settings");
        } else {
            advertiseRequested_ = true;
            advertisedEntries_ = entries;
            gamePort_ = gamePort;
            ResetListener();
            released.Listener = std::move(listener_);
        }
    }
    Finish(released);
    Released started;
    {
        std::lock_guard guard(lock_);
        // The lock was free in between, so another thread may have stopped, suspended or disposed
        // the service, or started a listener already.
        if (!disposed_ && !suspended_ && advertiseRequested_ && !listener_) StartListenerLocked(started);
    }
    Finish(started);
}

// Needs lock_ and an empty listener_. Throws when the backend gives no listener or refuses an
// entry, and listener_ then stays empty.
void LanDiscoveryService::StartListenerLocked(Released& released) {
    const int64_t generation = listenerGeneration_;
    DnsSdListenerHandlers handlers;
    handlers.OnState = [this, generation](DnsSdListenerState state, const std::string& error, int32_t port) {
        Post(0, [=](LanDiscoveryService& self) { self.OnListenerState(generation, state, error, port); });
    };
    handlers.OnNewConnection = [this, generation](int socket) {
        Post(0, [=](LanDiscoveryService& self) { self.OnNewConnection(generation, socket); });
    };
    handlers.OnAdvertisedEndpoint = [this, generation](const std::string& endpoint, bool added) {
        Post(0, [=](LanDiscoveryService& self) { self.OnAdvertisedEndpoint(generation, endpoint, added); });
    };
    std::unique_ptr<DnsSdListener> listener = backend_->CreateListener(std::move(handlers));
    if (!listener) throw InvalidOperationError("The service discovery backend gave no listener");
    try {
        ApplyAdvertisement(*listener);
    } catch (...) {
        // Moved to the caller's Released so that it is not destroyed under lock_; the retry task,
        // which catches the error, also cancels it through Finish.
        released.Listener = std::move(listener);
        throw;
    }
    listener_ = std::move(listener);
    listener_->Start();
}

void LanDiscoveryService::ApplyAdvertisement(DnsSdListener& listener) {
    // Entries beyond MaxTxtEntries are dropped from the end, so the order of the list decides
    // which ones are advertised.
    const std::size_t count = std::min<std::size_t>(advertisedEntries_.size(), MaxTxtEntries);
    TxtEntries first(advertisedEntries_.begin(), advertisedEntries_.begin() + static_cast<std::ptrdiff_t>(count));
    listener.SetAdvertisement(instanceName_, ServiceType, first);
}

// Without an earlier StartAdvertising this does nothing. While suspended the new entries are only
// stored, and Resume advertises them.
void LanDiscoveryService::UpdateAdvertisement(const TxtEntries& entries) {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (!advertiseRequested_ || disposed_) return;
        advertisedEntries_ = entries;
        if (!suspended_ && listener_) ApplyAdvertisement(*listener_);
        // Starts a missing listener when no retry is waiting and tries are left. After five failed
        // tries Backoff(6) gives none, so frequent updates cannot get round the limit.
        if (!suspended_ && !listener_ && !listenerRetryPending_ && DiscoveryPolicy::Backoff(listenerRetryAttempt_ + 1))
            StartListenerLocked(released);
    }
    Finish(released);
}

void LanDiscoveryService::StopAdvertising() {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (disposed_) return;
        advertiseRequested_ = false;
        ResetListener();
        advertisedEntries_.clear();
        // Port 0 stands for no game, and OnNewConnection turns connections away on it. Running
        // bridges are not closed here.
        gamePort_ = 0;
        released.Listener = std::move(listener_);
    }
    Finish(released);
}

// Same steps as ScheduleBrowserRetry, with the same delays of 250 to 4000 ms, but counted
// separately.
void LanDiscoveryService::ScheduleListenerRetry(Released& released) {
    if (!advertiseRequested_ || suspended_ || disposed_) return;
    const int32_t attempt = listenerRetryAttempt_;
    if (attempt >= DiscoveryPolicy::MaxRetries) {
        listenerRetryPending_ = false;
        released.Log.push_back("LAN advertising failed too often: no more retries");
        return;
    }
    listenerRetryAttempt_ = attempt + 1;
    listenerRetryPending_ = true;
    const int64_t generation = listenerGeneration_;
    Post(*DiscoveryPolicy::Backoff(attempt + 1), [generation, attempt](LanDiscoveryService& self) {
        Released later;
        {
            std::lock_guard guard(self.lock_);
            if (!self.listenerRetryPending_ || self.listenerRetryAttempt_ != attempt + 1 || self.listener_ ||
                generation != self.listenerGeneration_ || !self.advertiseRequested_ || self.suspended_ ||
                self.disposed_)
                return;
            self.listenerRetryPending_ = false;
            try {
                self.StartListenerLocked(later);
            } catch (const std::exception& e) {
                later.Log.push_back(fmt::format("The LAN listener did not start: {}", e.what()));
                // A start that throws counts as a failed try and books the next one, until the
                // limit is reached. lock_ is still held here, as the method needs.
                self.ScheduleListenerRetry(later);
            }
        }
        self.Finish(later);
    });
}

void LanDiscoveryService::OnListenerState(int64_t generation, DnsSdListenerState state, const std::string& error,
                                          int32_t port) {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (!listener_ || generation != listenerGeneration_) return;
        if (state == DnsSdListenerState::Ready) {
            released.Log.push_back(fmt::format("LAN listener ready on port {}", port));
            // Ready only means that the listener has a port. Without an advertised endpoint other
            // players cannot find it, so a check is armed.
            if (advertisedEndpoints_.empty()) ArmAdvertisementCheck();
        } else if (state == DnsSdListenerState::Failed) {
            released.Listener = std::move(listener_);
            released.Log.push_back(fmt::format("LAN listener failed{}", error.empty() ? "" : ": " + error));
            ScheduleListenerRetry(released);
        } else {
            released.Log.push_back(fmt::format("LAN listener state {}", static_cast<int32_t>(state)));
        }
    }
    Finish(released);
}

// Keeps the set of endpoints under which the listener is known. While it is not empty, no
// advertisement check acts.
void LanDiscoveryService::OnAdvertisedEndpoint(int64_t generation, const std::string& endpoint, bool added) {
    std::lock_guard guard(lock_);
    if (!listener_ || generation != listenerGeneration_) return;
    if (added) {
        advertisedEndpoints_.insert(endpoint);
        // The retry count falls back to zero here and not on Ready, so a listener that gets ready
        // but is never advertised still uses up its tries.
        listenerRetryAttempt_ = 0;
        listenerRetryPending_ = false;
        ++advertisementEpoch_;
    } else if (advertisedEndpoints_.erase(endpoint) > 0 && advertisedEndpoints_.empty()) {
        ArmAdvertisementCheck();
    }
}

// Needs lock_. Raising the epoch leaves only the newest check in force: after 3000 ms without an
// endpoint it drops the listener and books a retry.
void LanDiscoveryService::ArmAdvertisementCheck() {
    if (!advertiseRequested_ || suspended_ || disposed_ || !advertisedEndpoints_.empty()) return;
    const int64_t epoch = ++advertisementEpoch_;
    const int64_t generation = listenerGeneration_;
    DnsSdListener* watched = listener_.get();
    Post(DiscoveryPolicy::AdvertisementCheckMilliseconds, [epoch, generation, watched](LanDiscoveryService& self) {
        Released later;
        {
            std::lock_guard guard(self.lock_);
            if (self.advertisementEpoch_ != epoch || self.listener_.get() != watched || !watched ||
                !self.advertisedEndpoints_.empty() || generation != self.listenerGeneration_ ||
                !self.advertiseRequested_)
                return;
            later.Listener = std::move(self.listener_);
            later.Log.push_back("The LAN listener was not advertised in time");
            self.ScheduleListenerRetry(later);
        }
        self.Finish(later);
    });
}

void LanDiscoveryService::OnNewConnection(int64_t generation, int socket) {
    std::unique_ptr<ConnectionBridge> bridge;
    {
        std::lock_guard guard(lock_);
        // The socket belongs to this method from here on, so it is closed on refusal; otherwise
        // the bridge takes it over.
        if (!listener_ || generation != listenerGeneration_ || suspended_ || disposed_ || gamePort_ == 0) {
            ::close(socket);
            return;
        }
        bridge = ConnectionBridge::CreateIncoming(socket, gamePort_,
                                                  [this](ConnectionBridge& closed) { OnBridgeClosed(closed); });
        // Start and push_back share one hold of lock_: a bridge that closes at once waits in
        // OnBridgeClosed until it is in the list.
        bridge->Start();
        bridges_.push_back(std::move(bridge));
    }
}

// Runs on whichever thread closes the bridge. A bridge that a teardown has already moved out, or
// that was never listed, is not found and needs nothing here.
void LanDiscoveryService::OnBridgeClosed(ConnectionBridge& bridge) {
    std::lock_guard guard(lock_);
    // Closed bridges are destroyed later (a bridge cannot destroy itself
    // from its own thread): kept until the next teardown.
    auto found =
        std::find_if(bridges_.begin(), bridges_.end(), [&](const auto& live) { return live.get() == &bridge; });
    if (found == bridges_.end()) return;
    closedBridges_.push_back(std::move(*found));
    bridges_.erase(found);
}

// A probe key is itself an address and is returned as it is. A service key is resolved by the
// backend, and the result is a loopback endpoint of a new bridge, so each successful call for such
// a key adds one.
bool LanDiscoveryService::TryResolve(const std::string& key, IpEndPoint& endpoint) {
    endpoint = IpEndPoint();
    if (std::optional<IpEndPoint> direct = IpEndPoint::TryParse(key); direct && LanProbeCodec::IsProbeKey(key)) {
        endpoint = *direct;
        return true;
    }
    std::optional<BonjourServiceKey> service = BonjourServiceKey::TryParse(key);
    if (!service || service->Type != ServiceType) return false;
    // Called without lock_, so a slow lookup does not hold up the other methods.
    std::optional<IpEndPoint> remote = backend_->Resolve({service->Name, service->Type, service->Domain});
    if (!remote) return false;
    IpEndPoint local;
    std::unique_ptr<ConnectionBridge> bridge = ConnectionBridge::CreateOutgoing(
        *remote, [this](ConnectionBridge& closed) { OnBridgeClosed(closed); }, local);
    {
        std::lock_guard guard(lock_);
        // The service may have been suspended or disposed during the lookup. The bridge is then
        // closed unstarted below, without lock_, because its close callback takes that lock.
        if (!disposed_ && !suspended_) {
            bridge->Start();
            bridges_.push_back(std::move(bridge));
            endpoint = local;
            return true;
        }
    }
    bridge->Close();
    return false;
}

// Needs lock_. Leaves the requests, the entries and the game port in place, which is what lets
// Resume start again after Suspend.
void LanDiscoveryService::TearDownLocked(Released& released) {
    ResetBrowser();
    ResetListener();
    released.Browser = std::move(browser_);
    released.Beacon = std::move(beacon_);
    released.Listener = std::move(listener_);
    released.Bridges = std::move(bridges_);
    bridges_.clear();
    // Bridges that ended earlier join the live ones, so they are destroyed with the caller's
    // Released, after unlocking.
    for (auto& closed : closedBridges_) released.Bridges.push_back(std::move(closed));
    closedBridges_.clear();
    released.Changed = !discovered_.empty();
    discovered_.clear();
    RebuildSnapshot();
}

void LanDiscoveryService::Suspend() {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (disposed_ || suspended_) return;
        suspended_ = true;
        TearDownLocked(released);
    }
    Finish(released);
}

// Starts only what was requested before or during the suspension. The resets give the new browser
// and listener a full set of retries.
void LanDiscoveryService::Resume() {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (!suspended_ || disposed_) return;
        suspended_ = false;
        if (browseRequested_) {
            if (!browser_) {
                ResetBrowser();
                StartBrowserLocked(released);
            }
            if (!beacon_) StartBeaconLocked();
        }
        if (advertiseRequested_ && !listener_) {
            ResetListener();
            StartListenerLocked(released);
        }
    }
    Finish(released);
}

void LanDiscoveryService::Dispose() {
    Released released;
    {
        std::lock_guard guard(lock_);
        if (disposed_) return;
        // Set before the teardown and never cleared: later starts throw, later stops return, and a
        // second Dispose does nothing.
        disposed_ = true;
        browseRequested_ = false;
        advertiseRequested_ = false;
        TearDownLocked(released);
    }
    Finish(released);
}

} // namespace Veltor::Platforms
