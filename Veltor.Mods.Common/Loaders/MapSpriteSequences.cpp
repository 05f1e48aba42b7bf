#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/LintCheckRun.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Mods.Common/Interfaces/SequenceLintCheck.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

// A report of the sequence checks opens with "descriptor.Component.": the
// place in the rules text where that component was written goes before it,
// so that the author finds the entry.
std::string MapSpriteSequences::WithRulesPlace(const RuleSet& rules, std::string_view message) {
    // "Weapon name: ..." for a weapon's parts.
    constexpr std::string_view weaponOpening = "Weapon ";
    if (message.starts_with(weaponOpening)) {
        const std::string_view rest = message.substr(weaponOpening.size());
        const std::string name(rest.substr(0, rest.find(':')));
        if (const std::shared_ptr<const WeaponDefinition>* weapon = rules.Weapons().Find(name);
            weapon != nullptr && *weapon != nullptr && (*weapon)->SourceLocation.Line > 0)
            return fmt::format("{}: {}", (*weapon)->SourceLocation.ToString(), message);
        return std::string(message);
    }
    for (const auto& [key, descriptor] : rules.Descriptors()) {
        const std::string& name = descriptor->Name();
        if (!message.starts_with(name) || message.size() <= name.size() || message[name.size()] != '.') continue;
        const std::string_view rest = message.substr(name.size() + 1);
        for (const ComponentConfig* config : descriptor->ConfigsOfType<ComponentConfig>()) {
            std::string_view component = config->Type().Name();
            if (component.ends_with(ConfigTypeSuffix)) component.remove_suffix(ConfigTypeSuffix.size());
            if (!rest.starts_with(component) || rest.size() <= component.size() || rest[component.size()] != '.')
                continue;
            const std::string location = descriptor->ConfigLocation(*config);
            if (!location.empty()) return fmt::format("{}: {}", location, message);
        }
    }
    return std::string(message);
}

namespace {

void RefuseMissingFiles(const std::vector<SpriteCache::MissingFile>& missing) {
    if (missing.empty()) return;
    // Sequences that share an image reserve it once each: each place is
    // named once.
    std::vector<std::string> places;
    for (const SpriteCache::MissingFile& file : missing) {
        std::string place = fmt::format("{} (at {})", file.FileName, file.Location);
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(std::move(place));
    }
    throw ContentError(fmt::format("The sequences name sprite files the content lacks: {}", fmt::join(places, ", ")));
}

} // namespace

MapSpriteSequences::MapSpriteSequences(EntityInitContext& init, const MapSpriteSequencesConfig&) {
    const GridMap* map = init.Entity().World().Map();
    if (map == nullptr) throw NullReferenceError("The world's sprite sequences need its map.");
    const GraphicsContent* graphics = map->Content().Graphics();
    if (graphics == nullptr)
        throw InvalidOperationError("The map's content offers no graphics to load sprite sequences from.");
    files_ = std::make_unique<MapFileView>(*map);
    // The cache changes nothing of the content: it only asks it to show
    // the load screen's progress.
    sequences_ = Load(*files_, const_cast<GraphicsContent&>(*graphics));
    RefuseMissingSequences(map->Content(), map->Rules().get(), *sequences_);
}

std::unique_ptr<SequenceCache> MapSpriteSequences::Load(const ReadOnlyFileSystem& files, GraphicsContent& graphics) {
    PerfTimer timer("Loading the map's sprite sequences", 0.0f);
    auto sequences = std::make_unique<SequenceCache>(files, graphics, nullptr, nullptr);
    try {
        // A sprite file the sequences name and the content lacks is a
        // mistake of the content, refused with the place each reservation
        // was written; the sequences then take the sprites loaded here.
        std::vector<SpriteCache::MissingFile> missing;
        sequences->Sprites().LoadReservations([&graphics] { graphics.RefreshProgress(); }, &missing);
        RefuseMissingFiles(missing);
        sequences->LoadSprites();
    } catch (...) {
        sequences->Dispose();
        throw;
    }
    timer.Dispose();
    return sequences;
}

// A sequence or image the rules name but the sprites lack would otherwise
// fail the match when an entity first draws it, inside a world tick.
// Warnings are the lint run's business.
void MapSpriteSequences::RefuseMissingSequences(const MapContent& mapContent, const MapRules* mapRules,
                                                const SequenceCache& sequences) {
    const auto* content = dynamic_cast<const ContentContext*>(&mapContent);
    const auto* rules = dynamic_cast<const RuleSet*>(mapRules);
    const ObjectCreator* creator = content != nullptr ? content->Creator() : nullptr;
    if (rules == nullptr || creator == nullptr) return;
    std::vector<std::string> errors;
    const LintCheckRun::Report onError = [&](std::string_view message) {
        errors.push_back(WithRulesPlace(*rules, message));
    };
    const LintCheckRun::Report onWarning = [](std::string_view) {};
    LintCheckRun::RunEach<SequenceLintCheck>(*creator, onError, [&](SequenceLintCheck& check) {
        check.Run(onError, onWarning, *content, *rules, sequences);
    });
    if (errors.empty()) return;
    throw ContentError(fmt::format("The rules name sprites the map's sequences lack: {}", fmt::join(errors, " ")));
}

MapSpriteSequences::~MapSpriteSequences() {
    if (sequences_ != nullptr) sequences_->Dispose();
}

const TypeInfo& MapSpriteSequences::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapSpriteSequences>("MapSpriteSequences").Interface<ImpactSpriteSequences>();
    return info;
}

} // namespace Veltor::Common
