#pragma once

// What the lobby's commands read of a map of the loaded content, taken from
// the map's record and the rule set built for it: the spawn points and
// player definitions of the record, the factions and colour rules of the
// world's entity, the bots of the participants' entity, the colours the
// tile set's terrain keeps players from, and the briefing. The colour
// manager is the world's colour picker, or one with the default ranges
// when the rules have none.
//
// Made on the content's owner thread; immutable afterwards, so the host
// thread reads it freely.

#include "Veltor.Game/Hosting/LobbyMapRules.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class ColourPickerConfig;

class ContentLobbyRules final : public LobbyMapRules {
public:
    // ArgumentNullError for no rules.
    ContentLobbyRules(const MapEntry& map, std::shared_ptr<const MapRules> rules);
    ~ContentLobbyRules() override;
    // The same as a factory the application hands the host.
    static std::shared_ptr<const LobbyMapRules> Create(const MapEntry& map, std::shared_ptr<const MapRules> rules);

    int32_t SpawnPointCount() const override { return spawnCount_; }
    const std::vector<PlayerReference>& PlayerDefinitions() const override { return definitions_; }
    std::vector<MapFaction> Factions() const override { return factions_; }
    std::vector<ArgbColor> ForbiddenColours() const override { return forbidden_; }
    // The options of the rules' configurations (RulesLobbyOptions), the
    // ones the lobby's clients show.
    std::vector<std::shared_ptr<const LobbyOption>> Options() const override { return options_; }
    std::vector<MapBot> Bots() const override { return bots_; }
    std::optional<std::string> Briefing() const override { return briefing_; }

    ArgbColor RandomColour(MtRandom& random, std::span<const ArgbColor> forbidden,
                           std::span<const ArgbColor> used) const override;
    ArgbColor ValidColour(ArgbColor requested, MtRandom& random, std::span<const ArgbColor> forbidden,
                          std::span<const ArgbColor> used, const ColourMessage& message) const override;

private:
    std::shared_ptr<const MapRules> rules_;
    int32_t spawnCount_ = 0;
    std::vector<PlayerReference> definitions_;
    std::vector<MapFaction> factions_;
    std::vector<ArgbColor> forbidden_;
    std::vector<MapBot> bots_;
    std::optional<std::string> briefing_;
    std::vector<std::shared_ptr<const LobbyOption>> options_;
    // Points into the rules (kept alive by rules_), or at fallback_.
    const ColourPickerConfig* colours_ = nullptr;
    std::unique_ptr<ColourPickerConfig> fallback_;
};

} // namespace Veltor::Common
