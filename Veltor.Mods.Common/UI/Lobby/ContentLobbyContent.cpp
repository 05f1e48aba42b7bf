/*
 * Answers the lobby's questions from the content's map cache and default rules, building the
 * costly parts on first use and keeping them. Map options and bots both pass through LobbyRulesOf,
 * which builds a map's full rules and stores the two results under the map's uid. Factions,
 * colours and sounds share one lazily fetched set of default rules. A map without usable rules
 * yields nullopt rather than an error.
 */
#include "Veltor.Mods.Common/UI/Lobby/ContentLobbyContent.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/Match/RulesLobbyOptions.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Maps/MapCacheChooserSource.h"
#include "Veltor.Mods.Common/UI/Maps/MapCachePreviewServices.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {
constexpr std::string_view LobbyContentLogChannel = "debug";
}

// The cast gives null both for content without a map cache and for a cache of another type. The
// body turns either into an error, so the other methods use maps_ unchecked.
ContentLobbyContent::ContentLobbyContent(ContentContext& content)
    : content_(&content), maps_(dynamic_cast<MapCache*>(content.MapCache())),
      placeholder_(std::make_unique<MapCacheEntry>(std::string())) {
    if (maps_ == nullptr) throw InvalidOperationError("The lobby needs content with a map cache.");
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them,
// and unique_ptr needs the full type to delete its object.
ContentLobbyContent::~ContentLobbyContent() = default;

MapPreviewServices* ContentLobbyContent::PreviewServices() {
    if (preview_ == nullptr) preview_ = std::make_unique<MapCachePreviewServices>(*maps_);
    return preview_.get();
}

MapChooserSource* ContentLobbyContent::ChooserSource() {
    // The game settings are read at the first call only; later calls return the same chooser
    // source.
    if (chooser_ == nullptr) chooser_ = std::make_unique<MapCacheChooserSource>(*maps_, CurrentSettings().Game);
    return chooser_.get();
}

void ContentLobbyContent::RefreshMaps() { maps_->ScanMapFolders(); }

std::optional<std::string> ContentLobbyContent::PreferredMapId(uint32_t flag) {
    return maps_->TakeNewInstalledMap(flag);
}

MapCacheEntry& ContentLobbyContent::MapEntryOf(const std::optional<std::string>& mapId) {
    if (!mapId || mapId->empty()) return *placeholder_;
    return maps_->GetEntry(*mapId);
}

void ContentLobbyContent::QueryMapDetails(const std::string& mapId) {
    try {
        // Only NotSupportedError is logged and dropped; other failures reach the caller.
        maps_->QueryDetails({mapId});
    } catch (const NotSupportedError& error) {
        WriteLogLine(LobbyContentLogChannel,
                     fmt::format("The details of map {} cannot be asked for: {}", mapId, error.what()));
    }
}

// The status is tested before the kept rules, so a map that is no longer available gives null even
// when its rules were learnt earlier. The returned pointer leads into a std::map node, which stays
// in place when other maps are added.
const ContentLobbyContent::MapLobbyRules* ContentLobbyContent::LobbyRulesOf(const MapCacheEntry& map) {
    const MapEntry* record = map.MapObject();
    if (record == nullptr || record->Status() != MapEntryStatus::Available) return nullptr;
    if (const auto known = rulesByMap_.find(map.Uid()); known != rulesByMap_.end()) return &known->second;
    std::shared_ptr<const MapRules> rules;
    try {
        rules = record->CreateFullRules();
    } catch (const std::exception& error) {
        WriteLogLine(LobbyContentLogChannel,
                     fmt::format("The rules of map {} could not be built: {}", map.Uid(), error.what()));
        return nullptr;
    }
    if (rules == nullptr) return nullptr;
    // The host checks the option commands against the same records.
    MapLobbyRules learnt{RulesLobbyOptions::Collect(*record, rules, &Localization::Shared()),
                         BotControllerConfig::LobbyBots(*rules)};
    return &(rulesByMap_[map.Uid()] = std::move(learnt));
}

std::optional<std::vector<std::shared_ptr<const LobbyOption>>>
ContentLobbyContent::MapOptions(const MapCacheEntry& map) {
    const MapLobbyRules* rules = LobbyRulesOf(map);
    if (rules == nullptr) return std::nullopt;
    return rules->Options;
}

std::optional<std::vector<MapBot>> ContentLobbyContent::MapBots(const MapCacheEntry& map) {
    const MapLobbyRules* rules = LobbyRulesOf(map);
    if (rules == nullptr) return std::nullopt;
    return rules->Bots;
}

std::vector<MapFaction> ContentLobbyContent::Factions() {
    // While the content gives null the member stays null and the next call asks again; once set,
    // Factions, ColourPicker and Sounds all use it.
    if (defaultRules_ == nullptr) defaultRules_ = content_->LazyValueA();
    return defaultRules_ != nullptr ? defaultRules_->Factions(GridMap::WorldDescriptorName) : std::vector<MapFaction>{};
}

const ColourPickerConfig* ContentLobbyContent::ColourPicker() {
    if (defaultRules_ == nullptr) defaultRules_ = content_->LazyValueA();
    return defaultRules_ != nullptr ? ColourPickerConfig::OfWorld(*defaultRules_) : nullptr;
}

const SoundSetTables* ContentLobbyContent::Sounds() {
    if (defaultRules_ == nullptr) defaultRules_ = content_->LazyValueA();
    return defaultRules_ != nullptr ? defaultRules_->SoundTables() : nullptr;
}

} // namespace Veltor::Common
