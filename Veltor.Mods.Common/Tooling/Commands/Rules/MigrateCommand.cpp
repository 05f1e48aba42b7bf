#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheNestedPackages.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

namespace {

// The map packages of the mod, all opened before the first is migrated.
std::vector<std::shared_ptr<WritableContentPackage>> ModMaps(ContentContext& content) {
    std::vector<std::shared_ptr<WritableContentPackage>> maps;
    auto* cache = dynamic_cast<MapCache*>(content.MapCache());
    if (cache == nullptr) return maps;
    MapCacheNestedPackages::Enumeration packages = cache->EnumerateNestedPackages(1).Begin();
    struct Closer {
        MapCacheNestedPackages::Enumeration& enumeration;
        ~Closer() { enumeration.Dispose(); }
    } closer{packages};
    while (packages.MoveNext()) maps.push_back(packages.Current());
    return maps;
}

} // namespace

bool MigrateCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::OneOrTwo(arguments);
}

int MigrateCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ObjectCreator& creator = context.Creator();
    MigrationPathTable::FillShared(creator);
    const MigrationRuleRegistry& registry = MigrationRuleRegistry::Shared();
    const std::string& name = arguments[1];
    const std::optional<MigrationRuleRegistry::RuleList> rules = registry.FindByName(&creator, name, true);
    if (!rules.has_value()) {
        std::vector<std::string> tags;
        for (const std::optional<std::string>& tag : registry.GroupNames())
            if (tag) tags.push_back(*tag);
        context.WritePrintableLine(
            fmt::format("No migration rule or path is named '{}' (the paths: {}).", name, fmt::join(tags, ", ")));
        return 1;
    }

    ContentContext& content = context.Content();
    std::vector<std::shared_ptr<WritableContentPackage>> maps;
    const bool oneMap = arguments.size() == 3;
    if (oneMap) {
        std::shared_ptr<ContentPackage> package = RequireMapPackageAtPath(arguments[2], content.FileSystem());
        auto writable = std::dynamic_pointer_cast<WritableContentPackage>(package);
        if (writable == nullptr)
            throw ContentError(fmt::format("The map package at '{}' cannot be written.", arguments[2]));
        maps.push_back(std::move(writable));
    } else {
        maps = ModMaps(content);
    }

    const MigrationRunner runner([&context](std::string_view line) { context.WriteLine(line); });
    MigrationRunner::ExternalNames external;
    int32_t written = 0;
    for (const std::shared_ptr<MigrationRule>& rule : *rules) {
        std::vector<std::string> messages;
        MigrationFileSet files;
        if (!oneMap) {
            std::vector<std::string> modMessages = runner.MigrateModContent(content, *rule, files, external);
            written += runner.SaveChangedFiles(files);
            messages.insert(messages.end(), modMessages.begin(), modMessages.end());
        }
        for (const std::shared_ptr<WritableContentPackage>& map : maps) {
            std::vector<std::string> mapMessages = runner.MigrateMapPackage(content, map, *rule, files, external);
            written += runner.SaveChangedFiles(files);
            messages.insert(messages.end(), mapMessages.begin(), mapMessages.end());
        }
        if (messages.empty()) continue;
        context.WritePrintableLine(fmt::format("{}: {}", rule->Name(), rule->Description()));
        // One line at a time, so that each is made printable on its own.
        const std::string text = MigrationNodeOps::FormatMigrationMessages(messages, 1, Bullet);
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            context.WritePrintableLine(std::string_view(text).substr(from, end - from));
            from = end + 1;
        }
    }
    for (const std::string& file : external) {
        // The mod's own files that maps name were migrated with the mod.
        if (!oneMap && file.find(ContentFileSystem::PackageSeparator) != std::string::npos &&
            !content.FileSystem()->IsForeignName(file))
            continue;
        context.WritePrintableLine(fmt::format("Left alone (not this {}'s file): {}", oneMap ? "map" : "mod", file));
    }
    context.WriteLine(fmt::format("{} rules ran; {} files written.", rules->size(), written));
    return 0;
}

} // namespace Veltor::Common
