#pragma once

// What the lobby panel reads of the loaded content: the map cache's
// entries, the remote lookup of a map's details, the lobby options of a
// map's rules and its bots, the factions, the colour rules and the
// notification sounds of the default rules, and what the map preview and
// the map chooser the lobby opens work with. ContentLobbyContent serves it
// from the loaded content.

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Map/MapRules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class LobbyOption;
class MapCacheEntry;
struct SoundSetTables;
} // namespace Veltor

namespace Veltor::Common {

class ColourPickerConfig;
class MapChooserSource;
class MapPreviewServices;

class LobbyContent {
public:
    virtual ~LobbyContent() = default;

    // The entry of the map id; the shared placeholder for none. Entries live
    // as long as the content.
    virtual MapCacheEntry& MapEntryOf(const std::optional<std::string>& mapId) = 0;
    // The shared placeholder of no map or an unknown one.
    virtual MapCacheEntry& UnknownMap() = 0;
    // Asks the map repository for the details of that map.
    virtual void QueryMapDetails(const std::string& mapId) = 0;
    // The lobby options the rules of the map offer; none while its rules are
    // not loaded.
    virtual std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry& map) = 0;
    // The bots the rules of the map offer for its slots; none while its
    // rules are not loaded (content that reads no rules loads none).
    virtual std::optional<std::vector<MapBot>> MapBots(const MapCacheEntry& map) {
        (void)map;
        return std::nullopt;
    }
    // The factions of the default rules' world, in their order.
    virtual std::vector<MapFaction> Factions() = 0;
    // The colour rules of the default rules' world; null for none (the
    // lobby then uses the default rules of colour).
    virtual const ColourPickerConfig* ColourPicker() { return nullptr; }
    // The default rules' notification sounds; null for none.
    virtual const SoundSetTables* Sounds() = 0;
    // What the lobby's map preview and map chooser read of the maps; null
    // when the content has none (the windows then are not given one).
    virtual MapPreviewServices* PreviewServices() { return nullptr; }
    virtual MapChooserSource* ChooserSource() { return nullptr; }
    // Reads the map folders again, so that a map installed meanwhile shows.
    virtual void RefreshMaps() {}
    // A map installed since the last call whose visibility flags contain the
    // flag, reported once; none otherwise. The map chooser opens on it.
    virtual std::optional<std::string> PreferredMapId(uint32_t flag) {
        (void)flag;
        return std::nullopt;
    }

protected:
    LobbyContent() = default;
    LobbyContent(const LobbyContent&) = default;
    LobbyContent& operator=(const LobbyContent&) = default;
};

} // namespace Veltor::Common
