#pragma once

// One hosted game as a list of games shows it: name and address, content,
// map, state, free seats, protection and a summary of every client. The
// host writes it as data-tree text; the list side reads it back and works
// out whether the game can be joined with the content installed here.

#include "Veltor.Game/Hosting/ClientSummary.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class Server;
class StorageKey;
class TextNode;
class TypeInfo;

class GameListing final : public Object {
public:
    static constexpr std::string_view ProtocolWord = "Protocol";
    static constexpr int32_t ProtocolVersion = 2;
    static constexpr std::string_view ClientsWord = "Clients";
    static constexpr std::string_view ClientWord = "Client@";
    static constexpr std::string_view LegacyContentWord = "Mods";
    static constexpr std::string_view AddressPrefix = "0.0.0.0:";
    static constexpr std::string_view UnknownContentWord = "Unknown content: ";

    // What the list side knows of the content here.
    struct LocalContent {
        std::optional<std::string> ContentId;
        std::optional<std::string> ContentVersion;
        const StorageKey* Key = nullptr;
        // Whether content of that id and version is installed here; its
        // title when it is.
        std::function<std::optional<std::string>(std::string_view id, std::string_view version)> InstalledTitle;
        // Whether the map is ready to play here (or the list joins anyway).
        std::function<bool(std::string_view mapId)> MapReady;
    };

    std::optional<std::string> Name;
    std::optional<std::string> Address;
    // The advertising instance's identity (InstanceSessionId), in the
    // records the host itself sends.
    std::optional<std::string> Id;
    // Set by the list side for games found on the network: the identity the
    // record carried, which keys the game across sources.
    std::optional<std::string> SecondaryId;
    // Where the game was found or hosted, as the list shows it.
    std::optional<std::string> Location;
    std::optional<std::string> MapId;
    // The map's title as the host has it, for lists that do not have the
    // map (a game of other content installed here).
    std::optional<std::string> MapTitle;
    std::string ContentId;
    std::string ContentVersion;
    std::optional<std::string> KeyId;
    std::optional<std::string> KeyName;
    std::string ContentTitle;
    std::string ContentTextB;
    std::string ContentTextC;
    // UTC, "YYYY-MM-DDTHH:MM:SSZ".
    std::optional<std::string> Started;
    std::vector<ClientSummary> Clients;
    std::vector<int32_t> IntegerSet;
    int32_t State = 0;
    // The seats a game has for players (open slots less bots).
    int32_t OpenSeats = 0;
    // Counted from the clients when the record lists them.
    int32_t Players = 0;
    int32_t Bots = 0;
    int32_t Spectators = 0;
    bool Protected = false;
    bool RequiresAuthentication = false;
    int32_t PlayTime = -1;
    bool IsCompatible = false;
    int32_t CompatibilityStatus = 0;
    bool IsJoinable = false;

    // Host thread (reads the lobby under its lock).
    static GameListing FromHost(Server& host);
    // IndexOutOfRangeError for a legacy content value without '@'.
    static GameListing FromNode(const TextNode& node, const LocalContent& local);
    std::string ToText(bool withLegacyEntries) const;
    static std::vector<ClientSummary> ParseClients(const TextNode& node);
    static int32_t CompatibilityOf(std::string_view id, std::string_view version, std::optional<std::string_view> keyId,
                                   std::optional<std::string_view> keyName, std::optional<std::string_view> localId,
                                   std::optional<std::string_view> localVersion, const StorageKey& localKey,
                                   bool installed);
    static bool SameContent(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2,
                            bool any) noexcept;
    std::string ContentLabel() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
