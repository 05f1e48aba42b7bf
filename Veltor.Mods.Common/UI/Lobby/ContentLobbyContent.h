#pragma once

// The lobby's view of the loaded content: the map cache of the content
// context and its default rules. Game thread only.

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"

#include <map>
#include <memory>

namespace Veltor {
class ContentContext;
class MapCache;
class MapCacheEntry;
} // namespace Veltor

namespace Veltor::Common {

class MapCacheChooserSource;
class MapCachePreviewServices;

class ContentLobbyContent final : public LobbyContent {
public:
    // InvalidOperationError for content without a map cache.
    explicit ContentLobbyContent(ContentContext& content);
    ~ContentLobbyContent() override;

    MapCacheEntry& MapEntryOf(const std::optional<std::string>& mapId) override;
    MapCacheEntry& UnknownMap() override { return *placeholder_; }
    // A cache without a details query logs the request and does nothing.
    void QueryMapDetails(const std::string& mapId) override;
    // Built from the map's full rules once per map: the lobby asks on every
    // change of the session, and building rules shows the load screen.
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry& map) override;
    // Kept per map as the options are, from the same rules.
    std::optional<std::vector<MapBot>> MapBots(const MapCacheEntry& map) override;
    std::vector<MapFaction> Factions() override;
    const ColourPickerConfig* ColourPicker() override;
    const SoundSetTables* Sounds() override;
    MapPreviewServices* PreviewServices() override;
    MapChooserSource* ChooserSource() override;
    void RefreshMaps() override;
    std::optional<std::string> PreferredMapId(uint32_t flag) override;

private:
    // What the lobby keeps of a map's full rules, built once for both.
    struct MapLobbyRules {
        std::vector<std::shared_ptr<const LobbyOption>> Options;
        std::vector<MapBot> Bots;
    };
    // Null for a map that is not available or whose rules cannot be built
    // (logged); those are asked again next time.
    const MapLobbyRules* LobbyRulesOf(const MapCacheEntry& map);

    ContentContext* content_;
    MapCache* maps_;
    std::unique_ptr<MapCacheEntry> placeholder_;
    std::shared_ptr<const MapRules> defaultRules_;
    std::unique_ptr<MapCachePreviewServices> preview_;
    std::unique_ptr<MapCacheChooserSource> chooser_;
    std::map<std::string, MapLobbyRules> rulesByMap_;
};

} // namespace Veltor::Common
