#pragma once

// How a game hosted from this installation runs. Stored under the key
// "Hosting" of the settings file, or in a mod's own server section file.

#include "Veltor.Game/Settings/SettingsSection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class ServerSettingsSection final : public SettingsSectionOf<ServerSettingsSection> {
public:
    // The name a hosted game announces.
    std::string Name;
    std::string Description;
    // The map a hosted game starts with; absent: the content's choice.
    std::optional<std::string> Map;
    // The maps a dedicated host's lobby may choose from; empty: any.
    std::vector<std::string> MapPool;
    // Whether the lobby may look up a map it does not have in the map
    // repository.
    bool AllowRemoteMapLookups = true;
    std::string LobbyTitle = "Skirmish";
    // The port a hosted game listens on.
    int32_t Port = 1234;
    // The address a hosted game listens on (IPv4 or IPv6 text); empty:
    // every network, where the LAN beacon's answers point players. Tests
    // keep it on the loopback address.
    std::string ListenAddress;
    bool AllowSpectators = true;
    // Installs the optional platform start-up hook once at start.
    bool InstallStartupHook = false;
    // Handed to the service that the start-up hook enables.
    int32_t StartupHookValue = 36000;
    bool Dedicated = false;
    bool LockBots = false;
    bool EnableSingleplayer = true;
    bool DisableTeamChat = false;
    bool EnableSyncReports = true;
    bool EnableVoteKick = true;
    // Whether a hosted game is announced to the content's advertising
    // service (its LAN announcement does not depend on it). Off until the
    // player asks for it: without a reachable service it only brings
    // failure notices.
    bool AdvertiseOnline = false;
    // Where the LAN beacon answers the server lists' probes ("address:port");
    // empty: every network, on the discovery port. Tests point it at the
    // loopback address.
    std::string LanBeaconAddress;
    bool RequireReadyToStart = false;
    bool KickIdleClients = true;
    int32_t JoinChatDelay = 5000;
    int32_t KickGracePeriod = 5000;
    int32_t VoteKickThreshold = 5;
    // How long (ms) a new connection may take to finish its handshake
    // before the host closes it.
    int32_t ConnectTimeout = 15000;
    bool LogJoins = true;
    int32_t PingInterval = 30000;
    // How long (ms) a joined client may stay silent in the lobby (the
    // answers to the host's pings count) before it is dropped, when
    // KickIdleClients is on.
    int32_t IdleTimeout = 120000;
    // The most connections a network host holds at once, in all and from
    // one address; the others are closed as they come.
    int32_t MaxConnections = 64;
    int32_t MaxConnectionsPerAddress = 16;
    // The largest frame (payload bytes) a network host takes from a client;
    // a larger announcement closes the connection.
    int32_t MaxFrameSize = 131072;
    // Asked of every joining client when not empty; never logged.
    std::string Password;
    // Client addresses refused for good.
    std::vector<std::string> Ban;
    // A dedicated host's profile rules (profile ids).
    bool RequireProfile = false;
    std::vector<int32_t> ProfileAllowList;
    std::vector<int32_t> ProfileBanList;
    // Chat flood limit: at most FloodMessageCount lines within FloodInterval
    // ms, then FloodCooldown ms without chat.
    int32_t FloodInterval = 5000;
    int32_t FloodMessageCount = 5;
    int32_t FloodCooldown = 15000;
    // How long a send that the socket could not take at once may wait
    // before the client counts as gone.
    int32_t SendTimeout = 5000;
    bool ShareAnonymizedIPs = true;
    // Describe a joining client's address (its country) from the address
    // database.
    bool EnableGeoIP = true;
    // The time stamp of a dedicated host's console lines (strftime
    // patterns, local time).
    std::string TimestampFormat = "%Y-%m-%d %H:%M:%S";
    bool RecordReplays = false;
    // A dedicated host runs the content's map checks over each map the
    // lobby looks at.
    bool EnableLintChecks = true;
    // Asks the router for a port mapping (a network host only).
    bool DiscoverNatDevices = false;
    // How long a vote to remove a player stays open, and how long a
    // player whose vote failed waits before starting another.
    int32_t KickPollDuration = 30000;
    int32_t KickPollCooldown = 120000;

    static const TypeInfo& StaticType();
};

} // namespace Veltor
