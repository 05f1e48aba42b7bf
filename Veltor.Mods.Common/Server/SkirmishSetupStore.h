#pragma once

// A host extension for the local game's lobby (host type 1): when the game
// starts it saves the lobby's setup (map, option values, the first
// client's settings and every bot) to a file of the loaded content, and
// when a client joins it rebuilds that setup. A restore is prepared whole
// on copies and checked against the saved map before any of it reaches the
// lobby; when it cannot be used the joining client's lobby gets one bot.
// Host thread only.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class LobbyMapRules;
class MtRandom;
class PlayerReference;
class SessionClient;
class TextNode;
}

namespace Veltor::Common {

struct RestorePlan;

class SkirmishSetupStore final : public Object, public ClientJoinedHook, public GameStartedHook {
public:
    static constexpr int32_t SkirmishType = 1;
    static constexpr std::string_view MapKey = "Map";
    static constexpr std::string_view OptionsKey = "Options";
    static constexpr std::string_view PlayerKey = "Player";
    static constexpr std::string_view BotsKey = "Bots";
    static constexpr std::string_view RootText = "SkirmishSetup";
    static constexpr std::string_view LogChannel = "server";
    // Below the support directory; one file per content id.
    static constexpr std::string_view FolderName = "skirmish";
    static constexpr std::string_view FileExtension = ".yaml";
    // A longer file is not read.
    static constexpr std::uintmax_t MaxFileBytes = 64 * 1024;

    // The hooks.
    static void SaveSetup(Server& server);
    static void RestoreForClient(Server& server, ServerConnection& connection);
    void OnGameStarted(Server& server) override { SaveSetup(server); }
    void OnClientJoined(Server& server, ServerConnection& connection) override { RestoreForClient(server, connection); }

    // The setup file of the content id in the folder; ArgumentError naming
    // the id when it is not a single plain path component.
    static std::filesystem::path SetupFilePath(const std::filesystem::path& folder, std::string_view contentId);
    // The file of the server's content below the support directory.
    static std::filesystem::path SetupFilePath(const Server& server);

    // False for a missing file, one that cannot be read or parsed (logged)
    // and a setup that does not pass the checks; the lobby changes only on
    // true.
    static bool TryRestoreFromFile(Server& server, const std::filesystem::path& path, ServerConnection& connection);
    // Prepares the whole restore on copies; the lobby is not changed.
    static bool TryPrepareRestore(Server& server, const TextNode& root, ServerConnection& connection,
                                  std::optional<RestorePlan>& plan);
    // Assigns the plan's values to the lobby (no lock, nothing sent).
    static void ApplyRestore(Server& server, RestorePlan& plan);

    static bool ValidateRestoredClient(Server& server, const LobbyMapRules& rules,
                                       const OrderedMap<std::string, SessionSlot>& slots,
                                       std::span<const std::string> factions, std::span<const SessionClient> copies,
                                       std::set<std::string>& takenSlots, std::set<int32_t>& takenSpawns,
                                       MtRandom& random, SessionClient& client, bool isNewBot);
    static ArgbColor SanitizeColourFor(const LobbyMapRules& rules, std::span<const SessionClient> clients,
                                       ArgbColor colour, int32_t clientIndex, MtRandom& random);
    static SessionClient CloneClient(const SessionClient& client);
    static SessionSlot SlotFromPlayerDefinition(const PlayerReference& definition);
    static void CopyClientSettings(const SessionClient& source, SessionClient& target);
    // The errors of reading and parsing the file.
    static bool IsReadError(const std::exception& error) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
