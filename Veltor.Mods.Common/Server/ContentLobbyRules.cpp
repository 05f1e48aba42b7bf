/*
 * The constructor reads everything the lobby asks for out of the map and its rules once, and the
 * getters then hand out those stored results. Colour requests are the exception: they are passed
 * on to the colour picker, with the caller supplying the random source and the colours to avoid.
 * The rules are held for the object's lifetime because the picker may live inside them.
 */
#include "Veltor.Mods.Common/Server/ContentLobbyRules.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/Match/RulesLobbyOptions.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"

#include <algorithm>

namespace Veltor::Common {

ContentLobbyRules::ContentLobbyRules(const MapEntry& map, std::shared_ptr<const MapRules> rules)
    : rules_(std::move(rules)) {
    // The parameter has been moved from by now, so the member is tested, and before anything below
    // dereferences it.
    if (!rules_) throw ArgumentNullError("rules");
    // A map without spawn cells leaves the count at 0.
    if (std::shared_ptr<const std::vector<PackedCell>> spawns = map.SpawnCells())
        spawnCount_ = static_cast<int32_t>(spawns->size());
    if (std::shared_ptr<const MapPlayerSet> players = map.Players())
        for (const auto& [name, definition] : players->Players()) definitions_.push_back(definition);
    factions_ = rules_->Factions(GridMap::WorldDescriptorName);
    // The content's default rule set has no tile set, and so no terrain
    // to keep from.
    const auto* ruleSet = dynamic_cast<const RuleSet*>(rules_.get());
    // Only a RuleSet can yield null here; other rules return a reference, so the check below
    // matters for the first case alone.
    const MapTileSet* tileSet = ruleSet != nullptr ? ruleSet->TileSetOrNull().get() : &rules_->TileSet();
    if (tileSet != nullptr)
        for (const TerrainTypeRecord& terrain : tileSet->TerrainTypes())
            if (terrain.RestrictPlayerColor) forbidden_.push_back(terrain.Color);

    const ReadOnlyLookup* descriptors = rules_->EntityDescriptors();
    // Null both when the rules have no descriptors and when the world is not among them; the
    // briefing then stays unset.
    const EntityDescriptor* world =
        descriptors != nullptr ? descriptors->TryGetValue(std::string(GridMap::WorldDescriptorName)) : nullptr;
    bots_ = BotControllerConfig::LobbyBots(*rules_);
    options_ = RulesLobbyOptions::Collect(map, rules_, &Localization::Shared());
    if (world != nullptr) {
        // Only the first mission entry counts. An empty text there leaves the briefing unset, so
        // callers get no value rather than an empty string.
        const std::vector<MissionDataConfig*>& briefings = world->ConfigsOfType<MissionDataConfig>();
        if (!briefings.empty() && !briefings.front()->Briefing.empty()) briefing_ = briefings.front()->Briefing;
    }
    colours_ = ColourPickerConfig::OfWorld(*rules_);
    // From here on colours_ is never null, which is why the two colour methods use it unchecked.
    if (colours_ == nullptr) {
        fallback_ = std::make_unique<ColourPickerConfig>();
        colours_ = fallback_.get();
    }
}

// Defined here because destroying fallback_ needs the complete ColourPickerConfig, which the
// header only declares.
ContentLobbyRules::~ContentLobbyRules() = default;

std::shared_ptr<const LobbyMapRules> ContentLobbyRules::Create(const MapEntry& map,
                                                               std::shared_ptr<const MapRules> rules) {
    return std::make_shared<ContentLobbyRules>(map, std::move(rules));
}

ArgbColor ContentLobbyRules::RandomColour(MtRandom& random, std::span<const ArgbColor> forbidden,
                                          std::span<const ArgbColor> used) const {
    return colours_->RandomValidColour(random, forbidden, used);
}

ArgbColor ContentLobbyRules::ValidColour(ArgbColor requested, MtRandom& random, std::span<const ArgbColor> forbidden,
                                         std::span<const ArgbColor> used, const ColourMessage& message) const {
    return colours_->MakeValidColour(requested, random, forbidden, used, message);
}

} // namespace Veltor::Common
