/*
 * Moves translatable texts out of rule files into message files in two stages: planning, which
 * reads files and changes entries in memory, and writing, which starts after the last plan has
 * succeeded. Run builds one pass for the package and one for each bundled map that has a
 * description. A pass owns the records its texts point into, so its record list must be complete
 * before it is planned. PlanMessageFile gathers texts through CollectFieldTexts, which derives
 * message ids from definition names and attribute ids from component and field names. A missing
 * file throws during planning, before the write loop is reached.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Translation/RulesTextExtractCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TranslatableTextMarker.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/BundledMapPackages.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

// Without an '@', find gives npos and substr keeps the whole key; "Name@2" becomes "Name".
std::string_view BeforeAt(std::string_view key) { return key.substr(0, key.find('@')); }

// A missing entry and an entry without a value both mean an empty list, so callers can pass
// TopEntry's result unchecked.
std::vector<std::string> ListedFiles(const MutableTextEntry* entry) {
    if (entry == nullptr || !entry->Node.Value) return {};
    return TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(entry->Key.View(), entry->Node.Value.View());
}

// The first match wins. The pointer leads into the vector and is valid only until that vector
// grows.
const MutableTextEntry* TopEntry(const std::vector<MutableTextEntry>& entries, std::string_view key) {
    for (const MutableTextEntry& entry : entries)
        if (entry.Key && entry.Key.View() == key) return &entry;
    return nullptr;
}

// Identity is the package object plus the name inside it, so two content names that resolve to the
// same file count as one.
bool HoldsRecord(const std::vector<TextFileRecord>& records, const FolderPackage* package, std::string_view name) {
    return std::any_of(records.begin(), records.end(), [&](const TextFileRecord& record) {
        return record.Package.get() == package && record.FileName == name;
    });
}

// The map name goes only into the source name used in error messages; the record's own file name
// stays relative to the map's package, as Save needs it.
TextFileRecord MapDescription(const BundledMapPackage& map) {
    return TextFileRecord::Load(map.Package, std::string(GridMap::TextFileName),
                                fmt::format("{}/{}", map.Name, GridMap::TextFileName));
}

} // namespace

std::string RulesTextExtractCommand::DefinitionMessageId(std::string_view name) {
    if (name.empty()) throw IndexOutOfRangeError();
    std::string converted(name);
    std::replace(converted.begin(), converted.end(), '.', '-');
    std::replace(converted.begin(), converted.end(), '_', '-');
    converted = LowerAsciiText(converted);
    // The '^' is tested on the original name and cut from the converted one: "^Base.Tank_A" gives
    // "rule-template-base-tank-a", while "Base.Tank_A" gives "rule-base-tank-a".
    const std::string id = name.front() == '^' ? fmt::format("{}{}", TemplatePrefix, converted.substr(1))
                                               : fmt::format("{}{}", DefinitionPrefix, converted);
    return MessageIdentifier(id);
}

std::string RulesTextExtractCommand::KebabCase(std::string_view name) {
    std::string kebab;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Each capital after the first character gets its own dash, so "ReadyText" becomes
        // "ready-text" but "UIText" becomes "u-i-text".
        if (c >= 'A' && c <= 'Z') {
            if (i > 0) kebab += '-';
            kebab += static_cast<char>(c - 'A' + 'a');
        } else {
            kebab += c;
        }
    }
    return kebab;
}

RulesTextExtractCommand::FieldTable RulesTextExtractCommand::BuildFieldTable(std::span<const TypeInfo* const> types) {
    return TranslatableFieldsOf(types, std::span<const std::string_view>(&ConfigurationSuffix, 1),
                                ComponentConfig::StaticType());
}

void RulesTextExtractCommand::CollectFieldTexts(MutableTextEntry& definition, const FieldTable& table,
                                                std::vector<ExtractedText>& output) {
    // Made before any component is looked at, so an empty definition key throws even when the
    // definition has no translatable field.
    const std::string id = DefinitionMessageId(definition.Key.View());
    const std::string qualifiedName = ComponentName(QualifiedComponentClass);
    for (MutableTextEntry& component : definition.Node.Children) {
        if (!component.Key) continue;
        const std::string_view key = component.Key.View();
        const std::size_t at = key.find('@');
        const std::string_view name = key.substr(0, at);
        // A key without '@' has no qualifier, which is distinct from the empty qualifier of a key
        // that ends in '@'.
        const std::optional<std::string_view> qualifier =
            at == std::string_view::npos ? std::nullopt : std::optional(key.substr(at + 1));
        const auto fields = table.find(name);
        if (fields == table.end()) continue;
        for (MutableTextEntry& field : component.Node.Children) {
            if (!field.Key) continue;
            const std::string_view fieldName = BeforeAt(field.Key.View());
            // The table holds bare field names, hence the comparison with the part before '@'.
            if (std::find(fields->second.begin(), fields->second.end(), fieldName) == fields->second.end()) continue;
            const std::string_view value = field.Node.Value.View();
            if (!field.Node.Value || !IsExtractableText(value)) continue;
            std::string attribute;
            // Here the field name alone makes the attribute; the component's qualifier plays no
            // part.
            if (name == FieldNamedComponent) {
                attribute = KebabCase(fieldName);
            } else if (name == ComponentNamedComponent) {
                // The component name stands for the text, whichever marked field held it.
                attribute = KebabCase(name);
            } else if (name == QualifiedComponent || name == qualifiedName) {
                // The qualifier is lowered before KebabCase sees it, so its capitals gain no
                // dashes; those of the field name still do.
                attribute =
                    qualifier
                        ? KebabCase(fmt::format("{}{}{}", LowerAsciiText(*qualifier), MessageIdSeparator, fieldName))
                        : KebabCase(fieldName);
            } else {
                // The component name is only lowered while the field name is dashed first: a
                // "SupplyDepot" component contributes "supplydepot", its "ReadyText" field
                // "ready-text".
                attribute = LowerAsciiText(fmt::format(
                    "{}{}{}{}", name, qualifier ? fmt::format("{}{}", MessageIdSeparator, *qualifier) : std::string(),
                    MessageIdSeparator, KebabCase(fieldName)));
            }
            // The source file name stays empty here and is set by PlanMessageFile. The text keeps
            // the field's address, so the entries must not move until the plan has been made.
            output.push_back({{}, id, MessageIdentifier(attribute), MessageTextOf(value), {&field}});
        }
    }
}

std::optional<MessageFilePlan> RulesTextExtractCommand::PlanMessageFile(std::shared_ptr<FolderPackage> package,
                                                                        std::string fileName,
                                                                        std::vector<TextFileRecord>& records,
                                                                        const FieldTable& table,
                                                                        const Registration* callback) {
    std::vector<ExtractedText> texts;
    for (TextFileRecord& record : records) {
        // Collected per record, so that each text can be given the name of the file it came from.
        std::vector<ExtractedText> found;
        for (MutableTextEntry& entry : record.Entries)
            if (entry.Key) CollectFieldTexts(entry, table, found);
        const std::string source = LastNamePart(record.FileName);
        for (ExtractedText& text : found) {
            text.SourceFileName = source;
            texts.push_back(std::move(text));
        }
    }
    // The full qualification reaches the namespace's function; the bare name would find this
    // member instead.
    std::optional<MessageFilePlan> plan = ::Veltor::Common::PlanMessageFile(texts, std::move(package), fileName);
    // Only now: the callback may add entries, which would move the ones
    // the texts point at.
    if (plan && callback != nullptr && *callback) (*callback)();
    return plan;
}

// Only the message file is written. The records then hold the references in memory, and saving
// them is left to the caller.
void RulesTextExtractCommand::WriteMessageFile(std::shared_ptr<FolderPackage> package, std::string fileName,
                                               std::vector<TextFileRecord>& records, const FieldTable& table,
                                               const Registration* callback) {
    if (std::optional<MessageFilePlan> plan =
            PlanMessageFile(std::move(package), std::move(fileName), records, table, callback))
        plan->Write();
}

int RulesTextExtractCommand::Run(UtilityContext& context, std::span<const std::string>) {
    context.Publish();
    ContentContext& content = context.Content();
    const FieldTable table = BuildFieldTable(context.Creator().AllTypes());
    const ContentManifest* manifest = content.Manifest();
    if (manifest == nullptr) throw ObjectDisposedError("the content package");
    ContentFileSystem& fileSystem = *content.FileSystem();
    const std::vector<BundledMapPackage> maps = BundledMapPackages(content, BundledMapClassification);

    std::vector<ExtractionPass> passes;
    // One package pass plus at most one per map: three maps reserve four places. No pass moves
    // once made, so the references held to them stay valid.
    passes.reserve(maps.size() + 1);
    // The package's rule files, and the package files the maps' rules name.
    ExtractionPass& packagePass = passes.emplace_back();
    auto addPackageFile = [&](const std::string& name, bool mustExist) {
        std::shared_ptr<ContentPackage> holder;
        std::string inside;
        // Finding a holder is not enough: the name inside it must exist as well.
        if (!FindContentFile(fileSystem, name, holder, inside) || !holder->Contains(inside)) {
            if (!mustExist) return;
            throw FileNotFoundError(fmt::format("The rule file '{}' does not exist.", ReportedText(name)));
        }
        auto folder = AsFolderPackage(holder, name);
        // The manifest and several maps may name the same file. A second record would collect its
        // texts twice and hold a separate copy of its entries.
        if (!HoldsRecord(packagePass.Records, folder.get(), inside))
            packagePass.Records.push_back(TextFileRecord::Load(folder, inside, name));
    };
    for (const std::string& name : manifest->FileList04()) addPackageFile(name, true);
    for (const BundledMapPackage& map : maps) {
        if (!map.Package->Contains(GridMap::TextFileName)) continue;
        // This copy serves only to read the rule names; the map's own pass loads the description
        // again for rewriting.
        const TextFileRecord description = MapDescription(map);
        // A name the map itself holds is the map pass's.
        for (const std::string& name : ListedFiles(TopEntry(description.Entries, MapRulesKey)))
            if (!map.Package->Contains(name)) addPackageFile(name, true);
    }
    // The cast comes before planning, so a content package that is no folder is refused even if
    // there is nothing to extract. No callback is passed, as this pass registers its message file
    // nowhere.
    packagePass.Plan = PlanMessageFile(AsFolderPackage(manifest->Package(), "the content package"),
                                       std::string(PackageMessageFileName), packagePass.Records, table, nullptr);

    for (const BundledMapPackage& map : maps) {
        if (!map.Package->Contains(GridMap::TextFileName)) continue;
        ExtractionPass& pass = passes.emplace_back();
        pass.Records.push_back(MapDescription(map));
        // ListedFiles returns strings of its own, so the loop stays valid while the records, and
        // with them the description, move as the list grows.
        for (const std::string& name : ListedFiles(TopEntry(pass.Records.front().Entries, MapRulesKey)))
            if (map.Package->Contains(name))
                pass.Records.push_back(TextFileRecord::Load(map.Package, name, fmt::format("{}/{}", map.Name, name)));
        // Records only grow before the plan; the description stays first.
        const Registration registration = [&pass] {
            std::vector<MutableTextEntry>& entries = pass.Records.front().Entries;
            const std::string fileName(MapMessageFileName);
            for (MutableTextEntry& entry : entries) {
                if (entry.Key.View() != MapMessagesKey) continue;
                std::vector<std::string> files = ListedFiles(&entry);
                // Already listed: the description keeps its value exactly as it was.
                if (std::find(files.begin(), files.end(), fileName) != files.end()) return;
                files.push_back(fileName);
                std::string joined;
                // A list of "a.ftl" becomes "a.ftl, messages.ftl"; an entry without a value
                // becomes just "messages.ftl".
                for (const std::string& file : files)
                    joined += joined.empty() ? file : fmt::format("{}{}", MapFileListSeparator, file);
                entry.Node.Value = SharedText(joined);
                return;
            }
            // Reached only when the description has no message file entry at all; the new one goes
            // to the end.
            entries.emplace_back(SharedText(MapMessagesKey), SharedText(fileName), SharedText());
        };
        pass.Plan = PlanMessageFile(pass.Records.front().Package, std::string(MapMessageFileName), pass.Records, table,
                                    &registration);
    }

    // Everything is known: each message file, then the files that refer to it.
    for (const ExtractionPass& pass : passes) pass.Write();
    return 0;
}

} // namespace Veltor::Common
