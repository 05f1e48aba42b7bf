/*
 * Reports where a component class is used in one map package. The run resolves the package from
 * its path argument, then the class from the next one, and ends in one of three ways: a class
 * listing when no class is found, a sectioned report when the document option is given, or a plain
 * item print otherwise. The map itself is loaded only in the last two cases.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapComponentUsageCommand.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsage.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsageCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <set>

namespace Veltor::Common {

bool MapComponentUsageCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::AtLeastOne(arguments);
}

void MapComponentUsageCommand::ReportClasses(const UtilityContext& context, ContentContext& content,
                                             const std::shared_ptr<ContentPackage>& package,
                                             std::span<const TypeInfo* const> classes) {
    const std::unique_ptr<GridMap> map = GridMap::Load(content, package);
    // Shared by all classes in the span, so an owner is named once at the end, in sorted order. An
    // owner with two items gets two lines above and adds 2 to the count, but gives one entry here.
    std::set<std::string> users;
    for (const TypeInfo* type : classes) {
        context.WriteLine(fmt::format("{} - {}", type->Name(), ComponentUsage::QualifiedName(*type)));
        const std::vector<ComponentUsageItem> items = ComponentUsage::InMap(*map, *type);
        context.WriteLine(fmt::format("Uses in the map {}: {}", map->Title, items.size()));
        if (!items.empty()) {
            context.WriteLine("Used by:");
            for (const ComponentUsageItem& item : items) {
                context.WriteLine(
                    fmt::format("\t{}: {} {}", item.Owner, item.Value, ComponentUsage::OneLine(item.Detail)));
                users.insert(item.Owner);
            }
        }
        // Closes the section of a class even when it has no uses.
        context.WriteLine("---");
    }
    if (!users.empty()) {
        context.WriteLine("Every user:");
        context.WriteLine(fmt::format("{}", fmt::join(users, ", ")));
    }
}

int MapComponentUsageCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ContentContext& content = context.Content();
    std::shared_ptr<ContentPackage> package = RequireMapPackageAtPath(arguments[1], content.FileSystem());
    // Checked before the class is looked up, so a package that is not writable ends the run with
    // an error even if only the class listing would follow.
    if (std::dynamic_pointer_cast<WritableContentPackage>(package) == nullptr)
        throw InvalidCastError(fmt::format("The map package '{}' cannot be written.", package->Name()));
    const ObjectCreator& creator = context.Creator();
    const std::optional<std::string_view> name = ComponentUsageCommand::ClassArgument(arguments, 2);
    const TypeInfo* type = name.has_value() ? ComponentUsage::FindClass(creator, *name) : nullptr;
    // A missing name and an unknown one both end here, with exit code 0; the optional name passed
    // on tells them apart.
    if (type == nullptr) {
        ComponentUsageCommand::ListClasses(context, creator, name);
        return 0;
    }
    if (UtilityArguments::HasOption(arguments, ComponentUsageCommand::DocumentOption)) {
        // ReportClasses takes a span, so the single class is wrapped in a one-element array that
        // outlives the call.
        const TypeInfo* classes[] = {type};
        ReportClasses(context, content, package, classes);
        return 0;
    }
    const std::unique_ptr<GridMap> map = GridMap::Load(content, package);
    ComponentUsageCommand::PrintItems(context, ComponentUsage::InMap(*map, *type),
                                      UtilityArguments::HasOption(arguments, ComponentUsageCommand::FlagOption));
    return 0;
}

} // namespace Veltor::Common
