/*
 * Lobby changes and elapsed time set a pending flag, and the host's tick turns it into an
 * advertisement once enough time has passed since the last one. The tick builds one listing and
 * sends its LAN form to the beacon and the hook and its online form to a background task. That
 * task shares the status object with the host thread: it tells whether a request is running and
 * holds the lines the tick broadcasts. Starting a game or shutting down the host stops the LAN
 * side.
 */
#include "Veltor.Mods.Common/Server/GameAdvertiser.h"

#include "Veltor.Game/Hosting/AdvertiseServerTask.h"
#include "Veltor.Game/Hosting/AdvertiseStatus.h"
#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Hosting/LanAnnouncementHook.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerAdvertisingSection.h"
#include "Veltor.Game/Network/Discovery/LanBeacon.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>
#include <utility>

namespace Veltor::Common {

// No beacon is made yet; the flag tells StartLanAdvertising to fetch the process's one.
GameAdvertiser::GameAdvertiser() : GameAdvertiser(nullptr, CurlHttpClient::Factory()) { processBeacon_ = true; }

GameAdvertiser::GameAdvertiser(std::shared_ptr<LanBeacon> beacon, HttpClientFactory clients)
    : beacon_(std::move(beacon)), clients_(std::move(clients)), status_(std::make_shared<AdvertiseStatus>()),
      runner_(std::make_unique<WebTaskRunner>(2)) {
    status_->ReportReply = true;
}

// The wait comes first so that the announcement has finished before its runner goes. It has no
// time limit of its own.
GameAdvertiser::~GameAdvertiser() {
    WaitForAnnouncement();
    runner_.reset();
}

bool GameAdvertiser::AnnouncementInFlight() const { return status_->RequestActive.load(); }

void GameAdvertiser::WaitForAnnouncement() {
    // The flag is cleared as the announcement's last step.
    while (status_->RequestActive.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void GameAdvertiser::PeriodicRefresh(Server& server) {
    const int64_t now = server.Clock().NowMilliseconds();
    // Measured from the last change, not the last send, so a lobby change restarts the three
    // minutes. With a last change at 10000, the refresh is marked at 190001.
    if (now - lastChangeTime_ > RefreshIntervalMs) {
        lastChangeTime_ = now;
        changePending_ = true;
    }
    // A send time of 0 means nothing was sent yet, so the first tick advertises without any
    // change. After that, a send at 5000 and a change at 5200 make the next one due at 6001.
    const bool due = lastSendTime_ == 0 || (changePending_ && now - lastSendTime_ > ChangeIntervalMs);
    if (due) {
        changePending_ = false;
        // Both texts come from this one listing, so the LAN and online forms describe the same
        // moment.
        const GameListing record = GameListing::FromHost(server);
        const std::string lanText = record.ToText(true);
        // While an earlier post is still running no second one is started; the LAN text is
        // refreshed regardless.
        if (server.Settings().AdvertiseOnline && !status_->RequestActive.load()) Announce(server, record.ToText(false));
        if (beacon_) beacon_->SetData(lanText);
        if (std::shared_ptr<LanAnnouncementHook> hook = LanAnnouncementHook::Current()) hook->Update(lanText);
        lastSendTime_ = now;
    }
    // A lobby message reaches only the players in the lobby, and a failure
    // is told once: the lines wait for the first player (the host's own
    // client joins a moment after the first announcement). A dedicated
    // server writes them to its console as well, so it takes them at once.
    if (server.Type() == Server::DedicatedType || server.AnyValidatedConnection())
        for (const std::string& key : status_->TakeLines()) server.BroadcastMessage(key);
}

void GameAdvertiser::StartLanAdvertising(Server& server) {
    if (!server.IsNetworkHost()) return;
    // The process's beacon is made by the first network host only.
    if (processBeacon_ && !beacon_) beacon_ = ProcessBeacon(server.Settings());
    if (beacon_) beacon_->Start();
    if (std::shared_ptr<LanAnnouncementHook> hook = LanAnnouncementHook::Current())
        hook->Start(GameListing::FromHost(server).ToText(true), server.Settings().Port);
}

// Unlike the tick, this calls Announce even while an earlier announcement is in flight.
void GameAdvertiser::FinalAnnouncement(Server& server) {
    if (server.Settings().AdvertiseOnline) Announce(server, GameListing::FromHost(server).ToText(false));
    if (beacon_) beacon_->Stop();
    if (std::shared_ptr<LanAnnouncementHook> hook = LanAnnouncementHook::Current()) hook->Stop();
}

void GameAdvertiser::StopLanAdvertising(Server& server) {
    if (beacon_) beacon_->Stop();
    if (std::shared_ptr<LanAnnouncementHook> hook = LanAnnouncementHook::Current()) hook->Stop();
    // The online side goes on: the mark makes a later tick post the listing again, now with the
    // game started.
    MarkChanged(server);
}

void GameAdvertiser::MarkChanged(Server& server) {
    // Also restarts the three-minute refresh, which counts from this time.
    lastChangeTime_ = server.Clock().NowMilliseconds();
    changePending_ = true;
}

void GameAdvertiser::Announce(Server& server, std::string text) {
    // The content's own address wins; the default stands in when it is empty.
    const std::string& configured = server.Content().AdvertiseAddress;
    std::string address = configured.empty() ? std::string(ServerAdvertisingSection::DefaultAddress) : configured;
    AdvertiseServerTask::Start(*runner_, clients_, std::move(address), std::move(text), status_);
}

LanBeacon::Options GameAdvertiser::BeaconOptionsOf(const ServerSettingsSection& settings) {
    LanBeacon::Options options;
    if (settings.LanBeaconAddress.empty()) return options;
    const std::optional<IpEndPoint> endpoint = IpEndPoint::TryParse(settings.LanBeaconAddress);
    // The endpoint is tested before it is dereferenced, and port 0 is refused along with IPv6
    // addresses.
    if (!endpoint || !endpoint->Address().IsV4() || endpoint->Port() <= 0)
        throw ArgumentError(
            fmt::format("The LAN beacon address '{}' is not an IPv4 address and port", settings.LanBeaconAddress),
            "LanBeaconAddress");
    options.BindAddress = endpoint->Address();
    options.ListenPort = static_cast<uint16_t>(endpoint->Port());
    return options;
}

std::shared_ptr<LanBeacon> GameAdvertiser::ProcessBeacon(const ServerSettingsSection& settings) {
    // The initialiser runs once per process, so later callers' settings have no effect. Errors are
    // caught inside it: an exception leaving it would keep the static uninitialised and repeat the
    // attempt on the next call, whereas a null result is kept.
    static const std::shared_ptr<LanBeacon> beacon = [&settings]() -> std::shared_ptr<LanBeacon> {
        try {
            // The remainder keeps the seed between 0 and 999, well within int32_t: a clock reading
            // of 1700000123456 ms gives 456.
            MtRandom random(static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count() %
                                                 1000));
            return std::make_shared<LanBeacon>(static_cast<uint16_t>(RandomBeaconPort(random)),
                                               BeaconOptionsOf(settings));
        } catch (const std::exception& error) {
            WriteLogLine(Server::LogChannel, std::string(BeaconFailedText) + error.what());
            return nullptr;
        }
    }();
    return beacon;
}

int32_t GameAdvertiser::RandomBeaconPort(MtRandom& random) { return random.Next(LowestBeaconPort, BeaconPortLimit); }

const TypeInfo& GameAdvertiser::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GameAdvertiser>("GameAdvertiser")
                                      .Interface<HostTickHook>()
                                      .Interface<HostStartedHook>()
                                      .Interface<LobbySyncedHook>()
                                      .Interface<GameStartedHook>()
                                      .Interface<HostShutdownHook>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
