#pragma once

// The game host's extension that makes a hosted game visible: the LAN
// beacon answers the server list's probes with the game's advertisement,
// the platform's LAN announcement hook hears the same text, and the
// content's advertising service is posted the online form in the
// background. The advertisement is refreshed once more than a second has
// passed since the last one after a lobby change, and at least every three
// minutes; the status lines of the service's replies are broadcast as lobby
// messages by the next tick with a player in the lobby. Host thread, but for
// the background post.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Network/Discovery/LanBeacon.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class AdvertiseStatus;
class MtRandom;
class ServerSettingsSection;
class WebTaskRunner;
}

namespace Veltor::Common {

class GameAdvertiser final : public Object,
                             public HostTickHook,
                             public HostStartedHook,
                             public LobbySyncedHook,
                             public GameStartedHook,
                             public HostShutdownHook {
public:
    static constexpr int64_t ChangeIntervalMs = 1000;
    static constexpr int64_t RefreshIntervalMs = 180000;
    // The advertised port of the process's beacon is drawn from these, the
    // lower included; it only tells hosts apart.
    static constexpr int32_t LowestBeaconPort = 2048;
    static constexpr int32_t BeaconPortLimit = 60000;
    static constexpr std::string_view BeaconFailedText = "The LAN beacon could not be made: ";

    // With the process's beacon (made when a network host first starts its
    // LAN advertising) and the standard HTTP client.
    GameAdvertiser();
    // With that beacon (none: no beacon) and those clients.
    GameAdvertiser(std::shared_ptr<LanBeacon> beacon, HttpClientFactory clients);
    // Waits for an announcement still under way.
    ~GameAdvertiser() override;
    GameAdvertiser(const GameAdvertiser&) = delete;
    GameAdvertiser& operator=(const GameAdvertiser&) = delete;

    // The tick: advertises when due, then broadcasts the queued messages.
    void PeriodicRefresh(Server& server);
    // Network hosts (types 2 and 3) only: the beacon and the LAN hook start.
    void StartLanAdvertising(Server& server);
    // The last online announcement (when advertising online), then the LAN
    // advertising stops.
    void FinalAnnouncement(Server& server);
    void StopLanAdvertising(Server& server);
    void MarkChanged(Server& server);

    void OnHostTick(Server& server) override { PeriodicRefresh(server); }
    void OnHostStarted(Server& server) override { StartLanAdvertising(server); }
    void OnLobbySynced(Server& server) override { MarkChanged(server); }
    void OnGameStarted(Server& server) override { StopLanAdvertising(server); }
    void OnHostShutdown(Server& server) override { FinalAnnouncement(server); }

    int64_t LastSendTime() const noexcept { return lastSendTime_; }
    int64_t LastChangeTime() const noexcept { return lastChangeTime_; }
    bool AnnouncementInFlight() const;
    // Waits until no announcement is under way.
    void WaitForAnnouncement();

    // The process's beacon, made on first use on a random advertised port,
    // listening where the first host's settings say; null when it could not
    // be made (logged once).
    static std::shared_ptr<LanBeacon> ProcessBeacon(const ServerSettingsSection& settings);
    // The beacon's socket options for the settings' beacon address: every
    // network on the discovery port when they name none. ArgumentError for
    // an address that is no IPv4 address and port: a beacon the user
    // pointed somewhere never widens to the whole network.
    static LanBeacon::Options BeaconOptionsOf(const ServerSettingsSection& settings);
    static int32_t RandomBeaconPort(MtRandom& random);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Announce(Server& server, std::string text);

    std::shared_ptr<LanBeacon> beacon_;
    bool processBeacon_ = false;
    HttpClientFactory clients_;
    // Its reply flag is the first announcement's, its request flag the one
    // in flight; its lines are the queued lobby messages.
    std::shared_ptr<AdvertiseStatus> status_;
    std::unique_ptr<WebTaskRunner> runner_;
    int64_t lastSendTime_ = 0;
    int64_t lastChangeTime_ = 0;
    // A change came after the last advertisement was made: a time alone
    // cannot say so for a change in the same millisecond as the send.
    bool changePending_ = false;
};

} // namespace Veltor::Common
