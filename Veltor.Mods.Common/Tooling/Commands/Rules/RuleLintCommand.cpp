/*
 * Runs the lint checks and turns what they find into printed lines, two counts and an exit code.
 * Run sets up a RunScope, which routes the loaders' hooks and console warnings into the command,
 * and then RunChecks walks the content and its maps. Checks and hooks alike report through
 * onError_ or WarningReport, which lead to EmitError and EmitWarning. Those two drop lines already
 * in said_, write the rest through the context and count them. The context pointer is set only
 * while a RunScope lives, so nothing can be reported outside a run.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/RuleLintCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/LintCheckRun.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCachePackageFiles.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Tooling/Commands/ToolContentAccess.h"
#include "Veltor.Mods.Common/Tooling/Lint/MapLintCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/PackageLintCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"
#include "Veltor.Mods.Common/Interfaces/SequenceLintCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

struct LintMapLocation {
    // Null when Name is a path from the command line; otherwise the package that Name is opened
    // from.
    std::shared_ptr<ContentPackage> Container;
    std::string Name;
};

// The sections a map's own rule set is built from (descriptors, then the
// further tables it can override), and the section of its own sprite
// sequence definitions.
bool BringsOwnRules(const GridMap& map) {
    // Pointers, so that the map's nodes are looked at in place and not copied. The sequence
    // section is not among them; OwnSequences answers for that one.
    const std::array<const std::optional<TextNode>*, 6> sections{&map.SectionNode1, &map.SectionNode5,
                                                                 &map.SectionNode6, &map.SectionNode8,
                                                                 &map.SectionNode7, &map.SectionNode4};
    for (const std::optional<TextNode>* section : sections)
        if (section->has_value() && RuleSet::NodeHasContent(&section->value())) return true;
    return false;
}

// The result points into the map and is valid only as long as the map is. A section that is
// present but has no content gives null, the same as an absent one.
const TextNode* OwnSequences(const GridMap& map) {
    return map.SectionNode3.has_value() && RuleSet::NodeHasContent(&*map.SectionNode3) ? &*map.SectionNode3 : nullptr;
}

} // namespace

// What a run changes for its length: the loaders' hooks, the published
// content and the command's context. All are put back however it ends.
class RuleLintCommand::RunScope {
public:
    RunScope(RuleLintCommand& command, UtilityContext& context) : command_(&command), context_(&context) {
        command.context_ = &context;
        // Each setter hands back the handler it replaces, which is kept here for the destructor.
        // The handlers hold a reference to the command, so they must not outlive the run.
        invalid_ = TypedObjectLoader::SetInvalidValueAction([&command](std::optional<std::string_view> text,
                                                                       const FieldValueType&,
                                                                       std::string_view name) -> FieldValue {
            // Where the value stands, so that the author can mend it.
            const std::optional<std::string> place = TypedObjectLoader::LoadingFieldPlace();
            // With the place 'a.txt:12', the field 'Speed' and the text 'fast' this gives
            // "a.txt:12: Cannot read the value of the field 'Speed' ('fast')". Without a place or
            // a text, that part is left out.
            command.EmitError(fmt::format("{}Cannot read the value of the field '{}'{}",
                                          place ? *place + ": " : std::string(), name,
                                          text ? fmt::format(" ('{}')", *text) : std::string()));
            // An empty value instead of an exception, so that one bad value does not end the load
            // and later ones are reported too.
            return {};
        });
        unknown_ = TypedObjectLoader::SetUnknownFieldAction([&command](std::string_view key, std::string_view type) {
            command.EmitError(fmt::format("'{}' is not a field of {}, nor a value it can read.", key, type));
        });
        // A warning the loaders give the player (a rules line no field
        // reads) is one the author must hear of here.
        console_ = SetConsoleWarningSink([&command](std::string_view line) { command.WarningReport()(line); });
    }
    ~RunScope() {
        // The hooks go back before the command loses its context: a hook called after that would
        // reach WriteLine and throw.
        TypedObjectLoader::SetInvalidValueAction(std::move(invalid_));
        TypedObjectLoader::SetUnknownFieldAction(std::move(unknown_));
        SetConsoleWarningSink(std::move(console_));
        CurrentContent::ClearIf(&context_->ModData());
        command_->context_ = nullptr;
    }
    // A copy would restore the moved-from handlers a second time.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RuleLintCommand* command_;
    UtilityContext* context_;
    InvalidValueHandler invalid_;
    UnknownFieldHandler unknown_;
    ConsoleWarningSink console_;
};

// Null is what getenv gives for an unset variable and counts as no. 'TRUE' and 'True' match; '1'
// and 'yes' do not.
bool RuleLintCommand::IsWarningsAsErrorsValue(const char* value) {
    return value != nullptr && AsciiLowerCase(value) == AsciiLowerCase(WarningsAsErrorsValue);
}

void RuleLintCommand::WriteLine(std::string_view line) const {
    if (context_ == nullptr) throw InvalidOperationError("The lint command writes only while it runs.");
    context_->WriteLine(line);
}

// The key is the whole line with its prefix, so the same message given once as an error and once
// as a warning is written and counted twice. The set compares string views directly, so a repeat
// costs no new string.
bool RuleLintCommand::FirstTime(std::string_view line) {
    if (said_.contains(line)) return false;
    said_.emplace(line);
    return true;
}

void RuleLintCommand::EmitError(std::string_view message) {
    const std::string line = fmt::format("{}{}", ErrorPrefix, message);
    if (!FirstTime(line)) return;
    WriteLine(line);
    ++errorCount_;
}

void RuleLintCommand::EmitWarning(std::string_view message) {
    const std::string line = fmt::format("{}{}", WarningPrefix, message);
    if (!FirstTime(line)) return;
    WriteLine(line);
    ++warningCount_;
}

int RuleLintCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    // The counts belong to this run only.
    errorCount_ = 0;
    warningCount_ = 0;
    said_.clear();
    // The option may stand anywhere. Taking it out first keeps the map path at index 1: a command
    // word, the option and 'maps/a' leave two elements, with 'maps/a' second.
    const bool allowWarnings = std::find(arguments.begin(), arguments.end(), AllowWarningsOption) != arguments.end();
    std::vector<std::string> positional;
    for (const std::string& argument : arguments)
        if (argument != AllowWarningsOption) positional.push_back(argument);
    // Declared outside the try block so that it still stands when the catch block reports and the
    // summary lines are written; both need the context.
    RunScope scope(*this, context);
    try {
        context.Publish();
        // The name is a string_view, which promises no terminating zero; the temporary string
        // supplies the one getenv needs.
        warningsAsErrors_ = IsWarningsAsErrorsValue(std::getenv(std::string(WarningsAsErrorsVariable).c_str()));
        RegisterLogChannel(LogChannel, "", false);
        RegisterLogChannel(DebugLogChannel, "", false);
        RunChecks(context.Content(), positional);
    } catch (...) {
        // The exception text becomes an ordinary counted error, so an aborted run cannot return 0.
        EmitError(fmt::format("The lint run failed: {}", LintCheckRun::FullText(std::current_exception())));
    }
    // Summary lines go straight to WriteLine, so they are neither counted nor held back as
    // repeats.
    if (errorCount_ > 0) WriteLine(fmt::format("Errors found: {}", errorCount_));
    if (warningCount_ > 0) WriteLine(fmt::format("Warnings found: {}", warningCount_));
    // Two warnings and no errors give 1, or 0 with the option. When warnings are reported as
    // errors, the same two land in errorCount_ and give 1 even with the option.
    return errorCount_ > 0 || (warningCount_ > 0 && !allowWarnings) ? 1 : 0;
}

void RuleLintCommand::RunChecks(ContentContext& content, std::span<const std::string> arguments) {
    std::vector<LintMapLocation> maps;
    // A named map is checked alone: the default rules, terrain sets and package are passed over.
    // Element 0 is never read as a path.
    if (arguments.size() >= 2) {
        maps.push_back({nullptr, arguments[1]});
    } else {
        const ContentManifest* manifest = content.Manifest();
        if (manifest == nullptr) throw ObjectDisposedError("the content package");
        WriteLine(fmt::format("Checking the rules of {}", manifest->Metadata().PrimaryText()));
        // Held here so that the default rules stay alive through the checks that take them by
        // reference.
        std::shared_ptr<const RuleSet> defaults = DefaultRulesOf(content);
        CheckRules(content, *defaults);
        CheckTerrainSets(content, *defaults);
        CheckPackage(content);
        // Listed in full first: the checks may not change the folders while
        // they are walked.
        if (auto* cache = dynamic_cast<MapCache*>(content.MapCache())) {
            MapCachePackageFiles::Enumeration files = cache->EnumeratePackageFiles(CheckedMapClassification).Begin();
            // The enumeration is disposed on both ways out, by exception or at the end, and before
            // any map is opened.
            try {
                while (files.MoveNext()) maps.push_back({files.Current().Folder, files.Current().Name});
            } catch (...) {
                files.Dispose();
                throw;
            }
            files.Dispose();
        }
    }
    for (const LintMapLocation& location : maps) {
        std::shared_ptr<ContentPackage> package =
            location.Container != nullptr ? location.Container->OpenPackage(location.Name, content.FileSystem())
                                          : OpenMapPackageAtPath(location.Name, content.FileSystem());
        // A map that is not there is a failure of the run, not a clean map.
        if (package == nullptr) {
            EmitError(fmt::format("No map package opens at '{}'.", location.Name));
            continue;
        }
        // Takes over the package. The map is freed at the end of each pass, so only one loaded map
        // is held at a time. An exception from here ends the loop and is reported by Run.
        std::unique_ptr<GridMap> map = GridMap::Load(content, std::move(package));
        CheckMap(*map, content);
    }
}

void RuleLintCommand::CheckRules(const ContentContext& content, const RuleSet& rules) {
    const ObjectCreator* creator = content.Creator();
    if (creator == nullptr) throw ObjectDisposedError("the content's object creator");
    // onError_ is passed twice: to RunEach for a check that fails, and to the check itself for
    // what it finds.
    LintCheckRun::RunEach<RulesLintCheck>(
        *creator, onError_, [&](RulesLintCheck& check) { check.Run(onError_, WarningReport(), content, rules); });
}

void RuleLintCommand::CheckSequences(const ContentContext& content, const RuleSet& rules,
                                     const SequenceCache& sequences) {
    const ObjectCreator* creator = content.Creator();
    if (creator == nullptr) throw ObjectDisposedError("the content's object creator");
    // With the place in the rules, as the game names it when it refuses them.
    const Report onError = [&](std::string_view message) {
        onError_(MapSpriteSequences::WithRulesPlace(rules, message));
    };
    const Report onWarning = [&](std::string_view message) {
        WarningReport()(MapSpriteSequences::WithRulesPlace(rules, message));
    };
    LintCheckRun::RunEach<SequenceLintCheck>(
        *creator, onError, [&](SequenceLintCheck& check) { check.Run(onError, onWarning, content, rules, sequences); });
}

void RuleLintCommand::CheckSpriteFiles(SequenceCache& sequences) {
    std::vector<SpriteCache::MissingFile> missing;
    // Missing files are gathered into the list during the load and reported after it, so one pass
    // names them all.
    sequences.Sprites().LoadReservations({}, &missing);
    for (const SpriteCache::MissingFile& file : missing)
        EmitError(fmt::format("{}: the sprite file '{}' is not in the content.", file.Location, file.FileName));
}

void RuleLintCommand::CheckPackage(const ContentContext& content) {
    const ObjectCreator* creator = content.Creator();
    if (creator == nullptr) throw ObjectDisposedError("the content's object creator");
    LintCheckRun::RunEach<PackageLintCheck>(
        *creator, onError_, [&](PackageLintCheck& check) { check.Run(onError_, WarningReport(), content); });
}

void RuleLintCommand::CheckTerrainSets(ContentContext& content, const RuleSet& defaults) {
    std::shared_ptr<const RuleSet::TileSetTable> terrainSets = defaults.TileSets(content);
    if (terrainSets == nullptr) return;
    for (const auto& [id, terrainSet] : *terrainSets) {
        WriteLine(fmt::format("Checking the sequences of the terrain set {}", id));
        const ContentFileSystem* files = content.FileSystem();
        if (files == nullptr) throw ObjectDisposedError("the content's file system");
        // A fresh cache for each terrain set, with no map sequences of its own (the last
        // argument).
        SequenceCache sequences(*files, SequenceGraphicsOf(content), dynamic_cast<const Object*>(terrainSet.get()),
                                nullptr);
        // Declared after the cache, so it is destroyed first, while the cache still exists.
        SequenceCacheRelease release(sequences);
        CheckSpriteFiles(sequences);
        CheckSequences(content, defaults, sequences);
    }
}

void RuleLintCommand::CheckMap(const GridMap& map, ContentContext& content) {
    WriteLine(fmt::format("Checking the map {}", map.Title));
    if (map.HasInvalidRules()) {
        EmitError(fmt::format("The rules of the map {} do not load: {}", map.Title,
                              LintCheckRun::FullText(map.RulesError())));
        // No rule set was built, so the checks below, map checks included, are skipped for this
        // map.
        return;
    }
    if (BringsOwnRules(map)) {
        // Rules gives a more general type; the checks need the RuleSet itself. The shared pointer
        // keeps it alive to the end of this block.
        auto rules = std::dynamic_pointer_cast<const RuleSet>(map.Rules());
        if (rules == nullptr) throw InvalidOperationError("The map's rules are not a rule set.");
        CheckRules(content, *rules);
        if (const TextNode* ownSequences = OwnSequences(map)) {
            std::shared_ptr<const RuleSet> defaults = DefaultRulesOf(content);
            // The cache reads through this view, so the view is declared first and outlives it.
            MapFileView files(map);
            const std::shared_ptr<const MapTileSet>& terrainSet = rules->TileSetOrNull();
            // A null terrain set stays null through the dynamic_cast.
            SequenceCache sequences(files, SequenceGraphicsOf(content), dynamic_cast<const Object*>(terrainSet.get()),
                                    ownSequences);
            SequenceCacheRelease release(sequences);
            CheckSpriteFiles(sequences);
            // The map's sequences are checked against the default rules, not against the map's
            // own, which CheckRules has already covered.
            CheckSequences(content, *defaults, sequences);
        }
    }
    const ObjectCreator* creator = content.Creator();
    if (creator == nullptr) throw ObjectDisposedError("the content's object creator");
    // Reached by maps with and without rules of their own.
    LintCheckRun::RunEach<MapLintCheck>(
        *creator, onError_, [&](MapLintCheck& check) { check.Run(onError_, WarningReport(), content, map); });
}

} // namespace Veltor::Common
