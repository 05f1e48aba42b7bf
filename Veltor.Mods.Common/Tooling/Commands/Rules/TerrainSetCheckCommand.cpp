/*
 * Runs two checks over each terrain set in the default rules and turns the outcome into an exit
 * code. The world descriptor's component configs that are terrain set validators are gathered
 * once, then the table is walked: the validators judge the definition, and a temporary sequence
 * cache collects the sprite files it cannot find. Both checks share one `failed` flag, which is
 * set and not cleared again. An inner try keeps an error within its own terrain set, while the
 * outer one ends the run when the rules or the table cannot be read.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/TerrainSetCheckCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/LintCheckRun.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Terrain/TerrainSetValidator.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Tooling/Commands/ToolContentAccess.h"

#include <fmt/format.h>

#include <exception>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

int TerrainSetCheckCommand::Run(UtilityContext& context, std::span<const std::string>) {
    context.Publish();
    ContentContext& content = context.Content();
    bool failed = false;
    try {
        const std::shared_ptr<const RuleSet> rules = DefaultRulesOf(content);
        // Borrowed pointers: `rules` stays held for the whole loop that uses them.
        std::vector<const TerrainSetValidator*> validators;
        for (const ComponentConfig* config :
             rules->Descriptors().GetBuiltIn(DescriptorName::World).OrderedComponentConfigs())
            if (const auto* validator = dynamic_cast<const TerrainSetValidator*>(config))
                validators.push_back(validator);
        const TerrainSetValidator::Report report = [&context](std::string_view line) { context.WriteLine(line); };

        const std::shared_ptr<const RuleSet::TileSetTable> terrainSets = rules->TileSets(content);
        // Without a table there is nothing to check, and the command succeeds.
        if (terrainSets != nullptr) {
            for (const auto& [id, definition] : *terrainSets) {
                try {
                    context.WriteLine(fmt::format("Checking the terrain set {}", id));
                    // A definition of another type skips the validators but still has its sprite
                    // files looked up below.
                    if (const auto* tileSet = dynamic_cast<const TerrainTileSet*>(definition.get()))
                        for (const TerrainSetValidator* validator : validators)
                            if (validator->ValidateTerrainSet(*tileSet, report)) failed = true;

                    const ContentFileSystem* files = content.FileSystem();
                    if (files == nullptr) throw ObjectDisposedError("the content's file system");
                    SequenceCache sequences(*files, SequenceGraphicsOf(content),
                                            dynamic_cast<const Object*>(definition.get()), nullptr);
                    // Declared after the cache, so it is destroyed first: Dispose runs on a cache
                    // that still exists, also when loading the reservations throws.
                    SequenceCacheRelease release(sequences);
                    std::vector<SpriteCache::MissingFile> missing;
                    sequences.Sprites().LoadReservations({}, &missing);
                    // Sequences that share an image reserve it once each: a
                    // file is named once for each place that names it.
                    std::set<std::string> told;
                    for (const SpriteCache::MissingFile& file : missing) {
                        std::string line = fmt::format("{}{}: the sprite file {} cannot be found.", ProblemPrefix,
                                                       file.Location, file.FileName);
                        // The place is part of the line, so one file missing at two places gives
                        // two lines, while an exact repeat is written once.
                        if (told.insert(line).second) context.WriteLine(line);
                        failed = true;
                    }
                } catch (const ContentError& error) {
                    // A content error is told by its message alone; other exceptions get the
                    // failure prefix and their full text.
                    context.WriteLine(fmt::format("{}{}", ProblemPrefix, error.what()));
                    failed = true;
                } catch (const std::exception&) {
                    context.WriteLine(
                        fmt::format("{}{}", FailurePrefix, LintCheckRun::FullText(std::current_exception())));
                    failed = true;
                }
            }
        }
    } catch (const std::exception& error) {
        const std::string_view message = error.what();
        // An exception may carry an empty message, which would otherwise print a blank line beside
        // exit code 1.
        context.WriteLine(message.empty() ? std::string_view("The terrain sets cannot be read.") : message);
        failed = true;
    }
    return failed ? 1 : 0;
}

} // namespace Veltor::Common
