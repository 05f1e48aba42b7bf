#pragma once

// What the server list makes of its three sources: the master server's
// document, the probe's LAN replies and the discovery registry's records.
// A LAN reply or registry record describes one game in data-tree text: the
// first top-level entry's children when it has any, else the whole
// document's entries (the host's own flat form). Such a game is taken only
// when it carries an id that is neither empty nor this instance's own (its
// own games are not listed); the id moves to SecondaryId, which keys the
// game across the sources, and the address is rewritten: a LAN game to the
// address the reply came from with the advertised port, so that a reply
// cannot send joins to a third host; a registry game to the address its
// record resolves to. Conversions never raise: a skipped input logs why, when it
// was a failure.

#include "Veltor.Game/Hosting/GameListing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
struct DiscoveredEntry;
}

namespace Veltor::Common {

struct LanGameReply;

struct ServerListSources {
    static constexpr std::string_view LogChannel = "web";
    // Keys of a game's record.
    static constexpr std::string_view IdKey = "Id";
    static constexpr std::string_view SecondaryIdKey = "SecondaryId";
    static constexpr std::string_view AddressKey = "Address";
    static constexpr std::string_view LocationKey = "Location";
    // What a converted record's id becomes: the game is no longer the
    // advertising instance's own record.
    static constexpr std::string_view ConvertedId = "0";
    static constexpr std::string_view LanLocation = "Local Network";
    static constexpr std::string_view RegistryLocation = "Local Network (discovered)";
    static constexpr std::string_view AddressSeparator = ":";
    // A reply or record is outside input: a longer text is skipped.
    static constexpr std::size_t MaxRecordBytes = 64 * 1024;

    using AddressResolver = std::function<std::optional<std::string>(const std::string& key)>;

    // The key the list merges by: SecondaryId when set, else the address.
    static std::optional<std::string> EntryKey(const GameListing& entry);

    static std::optional<GameListing> FromLanReply(const LanGameReply& reply, std::string_view ownId,
                                                   const GameListing::LocalContent& local);
    static std::optional<GameListing> FromRegistryRecord(const DiscoveredEntry& record, const AddressResolver& resolve,
                                                         std::string_view ownId,
                                                         const GameListing::LocalContent& local);
};

} // namespace Veltor::Common
