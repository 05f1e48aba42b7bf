/*
 * Runs the usage query from the command line and shows the result in one of three ways: a list of
 * classes, a list of uses, or a document. Run resolves the class first and falls back to
 * ListClasses when there is none. Otherwise it gathers uses from the default rules and then from
 * each bundled map, through ComponentUsage. PrintItems shows them on the output, while
 * WriteDocument groups them by source and also saves them to a file. Maps are opened one at a
 * time, and each package is disposed once its uses are copied.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsageCommand.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/BundledMapPackages.h"
#include "Veltor.Mods.Common/Tooling/Commands/ToolContentAccess.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"
#include "Veltor.Mods.Common/Tooling/DocumentationRecords.h"

#include <fmt/format.h>

#include <set>

namespace Veltor::Common {

namespace {

// Sends each line to the output and keeps it for the document.
class UsageDocumentLines {
public:
    explicit UsageDocumentLines(const UtilityContext& context) : context_(&context) {}
    void Write(std::string_view line) {
        context_->WriteLine(line);
        text_.append(line);
        text_.push_back('\n');
    }
    const std::string& Text() const noexcept { return text_; }

private:
    // Not owned: the context has to outlive this object, which holds in WriteDocument, where the
    // object is a local.
    const UtilityContext* context_;
    std::string text_;
};

// Shared by the plain listing and the document, so that both cover the same maps.
constexpr int32_t DocumentedMapClassification = 1;

} // namespace

// Only the given position is looked at, so options have to follow the class: "--component-usage
// --settings Health" finds an option at index 1 and ends in the class list.
std::optional<std::string_view> ComponentUsageCommand::ClassArgument(std::span<const std::string> arguments,
                                                                     std::size_t index) {
    if (arguments.size() <= index || arguments[index].starts_with("--")) return std::nullopt;
    return arguments[index];
}

void ComponentUsageCommand::PrintItems(const UtilityContext& context, const std::vector<ComponentUsageItem>& items,
                                       bool detailed) {
    if (items.empty()) {
        context.WriteLine(NoUsesLine);
        return;
    }
    // Counts configurations, not descriptors: one descriptor carrying two instances of the class
    // is reported as "2 uses:".
    context.WriteLine(items.size() == 1 ? std::string("One use:") : fmt::format("{} uses:", items.size()));
    for (const ComponentUsageItem& item : items) {
        context.WriteLine(fmt::format("{}: {}", item.Owner, item.Value));
        if (detailed) context.WriteLine(fmt::format("\tSettings: {}", ComponentUsage::OneLine(item.Detail)));
    }
    if (!detailed) context.WriteLine("");
    context.WriteLine("End of the uses.");
}

void ComponentUsageCommand::ListClasses(const UtilityContext& context, const ObjectCreator& creator,
                                        std::optional<std::string_view> unknownName) {
    context.WriteLine("Give a component class to see where it is used.");
    if (unknownName.has_value()) context.WriteLine(fmt::format("There is no class named {}.", *unknownName));
    context.WriteLine("These are the classes you can ask about.");
    const auto listed = ComponentUsage::ListedClasses(creator);
    context.WriteLine("Gathering the classes by category.");
    context.WriteLine("");
    for (const auto& [category, names] : listed) {
        // The empty category is the group of classes outside both bases, which ListedClasses puts
        // last.
        context.WriteLine(category.empty() ? std::string("Other configuration classes:")
                                           : fmt::format("{} classes:", category));
        for (const std::string& name : names) context.WriteLine(fmt::format("  {}", name));
    }
}

// Output and document are built from the same lines, but the file is written only at the end. If
// loading a map throws, the lines so far have been printed and no file has been touched.
void ComponentUsageCommand::WriteDocument(const UtilityContext& context, ContentContext& content, const TypeInfo& type,
                                          bool detailed) {
    UsageDocumentLines lines(context);
    std::set<std::string> users;
    lines.Write(fmt::format("{} - {}", type.Name(), ComponentUsage::QualifiedName(type)));
    lines.Write("");
    lines.Write("## Description");
    bool described = false;
    for (const DocumentationText* text : type.MarkersOf<DocumentationText>()) {
        lines.Write(text->Text);
        described = true;
    }
    if (!described) lines.Write("(no description)");
    lines.Write("");
    lines.Write("## Rule definitions");
    // A set, so a descriptor with several matching configurations is named once, and the names
    // come out sorted. The map sections below keep one line per configuration instead.
    std::set<std::string> definitions;
    for (const ComponentUsageItem& item : ComponentUsage::InRules(*DefaultRulesOf(content), type))
        definitions.insert(item.Owner);
    users.insert(definitions.begin(), definitions.end());
    lines.Write(definitions.empty() ? std::string("(none)") : fmt::format("{}", fmt::join(definitions, ", ")));
    for (const BundledMapPackage& bundled : BundledMapPackages(content, DocumentedMapClassification)) {
        const std::unique_ptr<GridMap> map = GridMap::Load(content, bundled.Package);
        const std::vector<ComponentUsageItem> items = ComponentUsage::InMap(*map, type);
        // The items own their strings, so they remain valid after the package is disposed. This
        // comes before the check for no uses so that skipped maps release their package as well.
        bundled.Package->Dispose();
        if (items.empty()) continue;
        lines.Write("");
        lines.Write(fmt::format("## Map {}", map->Title));
        for (const ComponentUsageItem& item : items) {
            lines.Write(fmt::format("- {}: {}", item.Owner, item.Value));
            if (detailed) lines.Write(fmt::format("  {}", ComponentUsage::OneLine(item.Detail)));
            // Map owners carry the map's title, so "tank" from the default rules and "Desert:
            // tank" from a map stay two separate users.
            users.insert(item.Owner);
        }
    }
    lines.Write("");
    lines.Write("## All users");
    lines.Write(users.empty() ? std::string("(none)") : fmt::format("{}", fmt::join(users, ", ")));
    lines.Write("");
    // The name is the class name without its namespace, so classes of the same name in different
    // namespaces share one file.
    WriteFileAtomically(std::filesystem::path(type.Name() + std::string(DocumentExtension)), lines.Text());
}

int ComponentUsageCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ContentContext& content = context.Content();
    const ObjectCreator& creator = context.Creator();
    const std::optional<std::string_view> name = ClassArgument(arguments, 1);
    const TypeInfo* type = name.has_value() ? ComponentUsage::FindClass(creator, *name) : nullptr;
    // This is decided before any option is read: with an unknown class, even the document options
    // only produce the list, and the result is still 0.
    if (type == nullptr) {
        ListClasses(context, creator, name);
        return 0;
    }
    if (UtilityArguments::HasOption(arguments, DocumentOption)) {
        // Checked before any map is loaded. The explanation is printed first because the throw
        // ends the command. The write option without the document option is not looked at and
        // gives the plain listing.
        if (!UtilityArguments::HasOption(arguments, WriteOption)) {
            context.WriteLine(fmt::format("The usage document goes to {}{} in the current directory.", type->Name(),
                                          DocumentExtension));
            context.WriteLine(fmt::format("Give {} as well to write it.", WriteOption));
            context.WriteLine("Nothing was written.");
            throw InvalidOperationError(
                fmt::format("The usage document is written only with {} and {}.", DocumentOption, WriteOption));
        }
        WriteDocument(context, content, *type, UtilityArguments::HasOption(arguments, DetailOption));
        return 0;
    }
    std::vector<ComponentUsageItem> items = ComponentUsage::InRules(*DefaultRulesOf(content), *type);
    for (const BundledMapPackage& bundled : BundledMapPackages(content, DocumentedMapClassification)) {
        const std::unique_ptr<GridMap> map = GridMap::Load(content, bundled.Package);
        for (ComponentUsageItem& item : ComponentUsage::InMap(*map, *type)) items.push_back(std::move(item));
        bundled.Package->Dispose();
    }
    // Each form reads its own option for settings: the detail option changes nothing here, and the
    // settings option changes nothing in the document.
    PrintItems(context, items, UtilityArguments::HasOption(arguments, FlagOption));
    return 0;
}

} // namespace Veltor::Common
