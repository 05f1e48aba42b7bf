/*
 * Compares the message keys that rules, layouts and map scripts use with the keys that message
 * files define. A run first gathers the uses into a MessageUseReport, with their locations and
 * variables, then walks the message files to check them against it, and then looks for used keys
 * that have no definition. The package run also reports marked fields that no collector covers,
 * tracked through HandledFields, while the map run adds the script scan and compares the map's
 * keys with the package's. Collection has to come first, because the walk over the message files
 * queries the report.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeyCheck.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/MessageKeyMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutFileEntries.h"
#include "Veltor.Mods.Common/Tooling/Lint/LintRulesOfMap.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MapMessageFiles.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeySet.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/ScriptMessageScan.h"

#include <fmt/format.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace Veltor::Common {

namespace {

constexpr std::string_view WarheadSuffix = "Warhead";
const std::string WorldDescriptorName = "world";
constexpr std::string_view ScriptFilesField = "Scripts";

// Both pointers are borrowed from the type information. The Field pointer also serves as the
// identity under which handled fields are tracked.
struct MarkedMessageField {
    const FieldInfo* Field;
    const MessageKeyMarker* Marker;
};

// The fields of a class that a MessageKeyMarker names, in declaration order,
// each with its first marker.
std::vector<MarkedMessageField> MessageFieldsOf(const TypeInfo& type) {
    std::vector<MarkedMessageField> marked;
    const std::vector<const MessageKeyMarker*> markers = type.MarkersOf<MessageKeyMarker>();
    if (markers.empty()) return marked;
    for (const FieldInfo* field : type.AllFields())
        for (const MessageKeyMarker* marker : markers)
            if (marker->Field == field->Name()) {
                marked.push_back({field, marker});
                // Without the break, a field named by two markers would be listed twice and its
                // keys recorded twice.
                break;
            }
    return marked;
}

// Reads the keys out of each marked field, as the marker's ValueSelection directs, and records
// each with the marker's variables. The location callback runs once per key found, so a field that
// yields no keys builds no text.
void AddFieldUses(MessageUseReport& report, const Object& object, const std::vector<MarkedMessageField>& fields,
                  const std::function<std::string(const FieldInfo&)>& location) {
    for (const auto& [field, marker] : fields)
        for (std::string& key : FieldReferenceValues(object, *field, marker->ValueSelection))
            report.AddUse(std::move(key), location(*field), marker->Variables);
}

// SpreadWarhead becomes Spread, while a class named just Warhead keeps its name, because the
// length must exceed that of the suffix. The name shown in a location is therefore not cut down to
// nothing.
std::string WarheadName(const TypeInfo& type) {
    const std::string& name = type.Name();
    // Only a name that carries the suffix loses it.
    if (name.size() > WarheadSuffix.size() && name.ends_with(WarheadSuffix))
        return name.substr(0, name.size() - WarheadSuffix.size());
    return name;
}

// The variables a pattern references: its placeables, and the placeables of
// each variant of a select expression inside one, one level deep.
void AddVariablesOf(const FluentSyntax::Pattern& pattern, std::vector<std::string>& names, bool intoVariants) {
    // Plain text elements and placeables without an inner expression contribute nothing. Names can
    // be added more than once, which does no harm as the caller only searches the list.
    for (const auto& element : pattern.Elements) {
        const auto* placeable = std::get_if<FluentSyntax::Placeable>(&element);
        if (placeable == nullptr || placeable->Inner == nullptr) continue;
        const FluentSyntax::Expression& inner = *placeable->Inner;
        if (const auto* variable = std::get_if<FluentSyntax::VariableReference>(&inner.Value)) {
            names.push_back(variable->Name);
        } else if (const auto* select = std::get_if<FluentSyntax::SelectExpression>(&inner.Value)) {
            // A variable that only selects the variant counts as referenced, even if no variant
            // prints it.
            if (select->Selector != nullptr)
                if (const auto* selector = std::get_if<FluentSyntax::VariableReference>(&select->Selector->Value))
                    names.push_back(selector->Name);
            // The recursive call passes false, which ends the descent. If a select on n has a
            // variant that holds a select on m, both n and m are collected, but variables inside
            // the variants of m are not.
            if (intoVariants)
                for (const FluentSyntax::Variant& variant : select->Variants)
                    AddVariablesOf(variant.Value, names, false);
        }
    }
}

// The script files of the world descriptor: the names its configuration
// with a Scripts field lists (none without one).
std::vector<std::string> MapScriptFiles(const RuleSet& rules) {
    const EntityDescriptor* world = rules.Descriptors().TryGetValue(WorldDescriptorName);
    if (world == nullptr) return {};
    // The first configuration whose class has the field decides; later ones are not consulted,
    // even if its list is empty.
    for (const ComponentConfig* configuration : world->ConfigsOfType<ComponentConfig>())
        if (const FieldInfo* field = configuration->Type().FindField(ScriptFilesField))
            return FieldReferenceValues(*configuration, *field, 0);
    return {};
}

// The whole stream, unless it is longer than a script may be.
bool ReadScriptText(Stream& stream, std::string& text) {
    // Reads in chunks of 64 KiB and tests the limit after each append, so memory use stays within
    // one chunk of the limit however long the stream is. A text of exactly the limit is accepted.
    // On false the text holds only a part of the script and must not be used.
    std::vector<uint8_t> buffer(64 * 1024);
    for (;;) {
        const int32_t read = stream.Read(std::span<uint8_t>(buffer));
        if (read <= 0) return true;
        text.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(read));
        if (text.size() > ScriptMessageScan::MaxScriptBytes) return false;
    }
}

} // namespace

// Definitions and lookups of use both go through this one spelling, so a change here must suit the
// keys that rules, layouts and scripts write. An attribute id that is present but empty still gets
// the separator; only a missing one gives the bare message id.
std::string MessageKeyCheck::KeyOf(std::string_view messageId, std::optional<std::string_view> attributeId) {
    if (!attributeId) return std::string(messageId);
    return fmt::format("{}{}{}", messageId, AttributeSeparator, *attributeId);
}

void MessageKeyCheck::Run(const Report& onError, const Report& onWarning, const ContentContext& content) {
    RunPackage(onError, onWarning, content);
}

void MessageKeyCheck::Run(const Report& onError, const Report& onWarning, const ContentContext& content,
                          const GridMap& map) {
    RunMap(onError, onWarning, content, map);
}

// Makes two passes, one over the component configurations of each descriptor and one over the
// warheads of each weapon. Both read the marked fields through AddFieldUses and differ only in how
// they word the location. The package and the map run share this method, so a change to the
// wording shows in both.
MessageUseReport MessageKeyCheck::BuildRulesReport(const RuleSet& rules) {
    MessageUseReport report;
    for (const auto& entry : rules.Descriptors()) {
        const EntityDescriptor* descriptor = &*entry.second;
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>()) {
            const std::vector<MarkedMessageField> fields = MessageFieldsOf(configuration->Type());
            // Leaving here saves building the component name for a class that has no marked
            // fields.
            if (fields.empty()) continue;
            const std::string component = ComponentName(configuration->Type());
            AddFieldUses(report, *configuration, fields, [&](const FieldInfo& field) {
                return fmt::format("descriptor {}, component {}, field {}", descriptor->Name(), component,
                                   field.Name());
            });
        }
    }
    for (const auto& entry : rules.Weapons()) {
        const std::string& weaponName = entry.first;
        const auto& weapon = entry.second;
        // A weapon entry can be null, and so can a warhead in its list; both are passed over
        // without a report.
        if (weapon == nullptr) continue;
        for (const std::shared_ptr<WarheadDefinition>& warhead : weapon->warheads) {
            if (warhead == nullptr) continue;
            const std::vector<MarkedMessageField> fields = MessageFieldsOf(warhead->Type());
            if (fields.empty()) continue;
            const std::string effect = WarheadName(warhead->Type());
            AddFieldUses(report, *warhead, fields, [&](const FieldInfo& field) {
                return fmt::format("weapon {}, effect {}, field {}", weaponName, effect, field.Name());
            });
        }
    }
    return report;
}

// Starts from the uses in the map's rules and adds those in the scripts that its world descriptor
// lists. A map without rules gives an empty report, and its scripts are then not looked at, since
// their names come from the rules. Rules of another kind raise out of LintRulesOfMap. Trouble with
// the size or complexity of a script costs only that script's uses and gives a warning at once.
MessageUseReport MessageKeyCheck::BuildMapReport(const GridMap& map, const Report& onWarning) {
    if (map.Rules() == nullptr) return {};
    const RuleSet& rules = LintRulesOfMap(*map.Rules());
    MessageUseReport report = BuildRulesReport(rules);
    const std::vector<std::string> scripts = MapScriptFiles(rules);
    if (scripts.empty()) return report;

    const ScriptMessageScan scan;
    // The flag is worked out over the whole list before the first scan, so each script is scanned
    // with the same setting wherever the campaign script stands in the list.
    const bool campaign = std::find(scripts.begin(), scripts.end(), ScriptMessageScan::CampaignScript) != scripts.end();
    for (const std::string& file : scripts) {
        std::unique_ptr<Stream> stream;
        // A listed script that does not open is passed over here without a message.
        if (!map.TryOpenFile(file, stream) || stream == nullptr) continue;
        std::string text;
        if (!ReadScriptText(*stream, text)) {
            onWarning(fmt::format("The map script {} is larger than {} bytes; its message keys are not checked.",
                                  ReportedText(file), ScriptMessageScan::MaxScriptBytes));
            continue;
        }
        // The uses are gathered per script and enter the report only after a complete scan, so a
        // script that is given up halfway leaves no partial result.
        std::vector<ScriptMessageScan::Use> uses;
        if (!scan.Scan(text, campaign, uses)) {
            onWarning(fmt::format("The map script {} is too complex to scan; its message keys are not checked.",
                                  ReportedText(file)));
            continue;
        }
        // A call in the old spelling is recorded like the others and warned about in addition, so
        // its key is still checked for a definition.
        for (const ScriptMessageScan::Use& use : uses) {
            report.AddUse(use.Key, fmt::format("script {}:{}", ReportedText(file), use.Line), use.Variables);
            if (use.Call == ScriptMessageScan::OldCall)
                onWarning(fmt::format("{}:{}: {}(\"{}\") is the old spelling; call {} instead.", ReportedText(file),
                                      use.Line, use.Call, ReportedText(use.Key), "Translate"));
        }
    }
    return report;
}

// Collects from the default rules and then from the layout files, and returns the uses along with
// the fields the rules collector covers. Fields are marked as handled by class, whether or not a
// rule has an instance of that class; otherwise a marked field of a class that the rules happen
// not to use would be reported as unread.
std::pair<MessageUseReport, MessageKeyCheck::HandledFields>
MessageKeyCheck::BuildPackageReport(const ContentContext& content) {
    std::pair<MessageUseReport, HandledFields> result;
    // Both names refer to the members of result, so filling them fills the pair that is returned.
    auto& [report, handled] = result;
    // The runner has built the default rules already; this only reads them.
    const std::shared_ptr<const MapRules> rules = const_cast<ContentContext&>(content).LazyValueA();
    // With no rules the report starts empty, but the handled fields and the layouts are still
    // collected.
    if (rules != nullptr) report = BuildRulesReport(LintRulesOfMap(*rules));

    // The rules collector reads every configuration and warhead class.
    if (const ObjectCreator* creator = content.Creator())
        for (const TypeInfo* type : creator->AllTypes())
            if (type->Is(ComponentConfig::StaticType()) || type->Is(WarheadDefinition::StaticType()))
                for (const MarkedMessageField& marked : MessageFieldsOf(*type)) handled.insert(marked.Field);

    for (const std::string& file : content.Manifest()->LayoutFiles()) {
        // The try block covers one file, so a layout that cannot be read becomes a problem in the
        // report and the remaining layouts are still collected. Uses are taken only after the
        // whole file has parsed, so a parse failure adds none.
        try {
            const std::vector<TextEntry> entries = LayoutFileEntries(content, file);
            CollectFromTextEntries(report, entries);
        } catch (const std::exception& error) {
            report.AddProblem(fmt::format("{}: {}", ReportedText(file), ReportedText(error.what())));
        }
    }
    return result;
}

// The objects must be of the given type, since the fields found on that type are read from each of
// them. The fields count as handled even when the list is empty or holds only nulls.
void MessageKeyCheck::CollectFromObjects(MessageUseReport& report, HandledFields& handled, const TypeInfo& type,
                                         std::span<const Object* const> objects, const LocationMaker& location) {
    const std::vector<MarkedMessageField> fields = MessageFieldsOf(type);
    for (const MarkedMessageField& marked : fields) handled.insert(marked.Field);
    for (const Object* object : objects) {
        if (object == nullptr) continue;
        // The location is made once per object and shared by all its fields, unlike in the rules
        // report, where it names the field.
        const std::string where = location(*object);
        AddFieldUses(report, *object, fields, [&](const FieldInfo&) { return where; });
    }
}

// Looks for a message key list among the children of each entry, at any depth. The keys of the
// entries in that list are the message keys; their values are not read. All uses found this way
// share one location text, so a report on them does not name the layout file.
void MessageKeyCheck::CollectFromTextEntries(MessageUseReport& report, std::span<const TextEntry> entries) {
    for (const TextEntry& entry : entries) {
        const TextNode& node = entry.Node();
        // The descent comes before the two skip tests, so a skipped entry loses only its own key
        // list and the lists deeper down are still collected.
        if (!node.Children().empty()) CollectFromTextEntries(report, node.Children());
        if (entry.Key() && entry.Key().View() == SkippedKey) continue;
        if (node.Value() && node.Value().View() == SkippedValue) continue;
        for (const TextEntry& child : node.Children()) {
            if (!child.Key() || child.Key().View() != MessageKeysKey) continue;
            for (const TextEntry& key : child.Node().Children())
                if (key.Key() && !key.Key().View().empty())
                    report.AddUse(std::string(key.Key().View()), std::string(LayoutLocation));
            // Only the first key list of an entry counts; a second one beside it is not read.
            break;
        }
    }
}

// Parses each file once and does three things on the way: it gathers the defined keys, warns of
// unused ones where the filter allows it, and checks the variables. The report must already hold
// all uses, or messages would be called unused too early. Keys from all files go into one set, so
// a key defined in two files appears once.
std::set<std::string, std::less<>> MessageKeyCheck::CollectDefinedKeys(std::span<const std::string> files,
                                                                       const ReadOnlyFileSystem& opener,
                                                                       const MessageUseReport& report,
                                                                       const FileFilter& filter, const Report& onError,
                                                                       const Report& onWarning) {
    std::set<std::string, std::less<>> defined;
    for (const std::string& file : files) {
        const std::shared_ptr<const FluentResource> resource = FluentResource::Parse(opener.Open(file), file);
        // An empty filter means no unused warnings at all, as does one that answers false.
        const bool warnUnused = filter && filter(file);
        for (const FluentSyntax::Entry& message : resource->Messages()) {
            // Handles one unit that can be looked up, either a message or a single attribute. The
            // key is entered whether or not it is used, and a missing pattern skips only the
            // variable check.
            auto part = [&](const FluentSyntax::Pattern* pattern, std::optional<std::string_view> attribute) {
                defined.insert(KeyOf(message.Id, attribute));
                if (warnUnused) WarnUnused(message.Id, attribute, file, report, onWarning);
                if (pattern != nullptr)
                    CheckVariables(*pattern, message.Id, attribute, file, report, onError, onWarning);
            };
            // A message m with attributes a and b passes through the loop twice, giving one joined
            // key for each attribute.
            if (message.Attributes.empty())
                part(message.Value ? &*message.Value : nullptr, std::nullopt);
            else
                for (const FluentSyntax::Attribute& attribute : message.Attributes)
                    part(&attribute.Value, attribute.Id);
        }
    }
    return defined;
}

void MessageKeyCheck::WarnUnused(std::string_view messageId, std::optional<std::string_view> attributeId,
                                 std::string_view file, const MessageUseReport& report, const Report& onWarning) {
    // The lookup uses the joined key, so a use of the bare message id does not count as a use of
    // its attributes.
    if (report.IsUsed(KeyOf(messageId, attributeId))) return;
    if (attributeId)
        onWarning(fmt::format("Unused attribute '{}' of the message '{}' in {}.", ReportedText(*attributeId),
                              ReportedText(messageId), ReportedText(file)));
    else
        onWarning(fmt::format("Unused message '{}' in {}.", ReportedText(messageId), ReportedText(file)));
}

// Checks one direction only: each variable recorded for the key must occur in the pattern, while
// further variables in the pattern are not reported. If the report expects count and name and the
// text references only name, there is one error, for count. A key for which the report gives no
// variables is not checked.
void MessageKeyCheck::CheckVariables(const FluentSyntax::Pattern& pattern, std::string_view messageId,
                                     std::optional<std::string_view> attributeId, std::string_view file,
                                     const MessageUseReport& report, const Report& onError, const Report&) {
    std::vector<std::string> expected;
    if (!report.TryGetVariables(KeyOf(messageId, attributeId), expected)) return;
    std::vector<std::string> referenced;
    AddVariablesOf(pattern, referenced, true);
    for (const std::string& variable : expected) {
        if (std::find(referenced.begin(), referenced.end(), variable) != referenced.end()) continue;
        if (attributeId)
            onError(fmt::format("The variable '{}' is not referenced by the attribute '{}' of the message '{}' in {}.",
                                variable, ReportedText(*attributeId), ReportedText(messageId), ReportedText(file)));
        else
            onError(fmt::format("The variable '{}' is not referenced by the message '{}' in {}.", variable,
                                ReportedText(messageId), ReportedText(file)));
    }
}

// Runs in a fixed order: collection problems, then the message files, then used keys without a
// definition, and last the marked fields that no collector reads. The last step looks at classes
// and not at messages, and it needs an object creator to list them.
void MessageKeyCheck::RunPackage(const Report& onError, const Report& onWarning, const ContentContext& content) {
    const std::pair<MessageUseReport, HandledFields> built = BuildPackageReport(content);
    const MessageUseReport& report = built.first;
    const HandledFields& handled = built.second;
    for (const std::string& problem : report.Problems()) onWarning("Message use collection: " + problem);

    const std::vector<std::string>& files = content.Manifest()->LocalisedFiles();
    // Much of the package's text is looked up by the engine's code, which no
    // collector sees: unused messages are reported only for the files that
    // the collected uses draw on.
    std::set<std::string, std::less<>> drawnOn;
    for (const std::string& file : files) {
        // The key set is built from this one file, through a span of length one, so that a used
        // key can be traced to the file that defines it.
        const MessageKeySet keys(ContentManifest::SectionKeys[15], std::span<const std::string>(&file, 1),
                                 *content.FileSystem(), {});
        // One used key is enough to draw on a file. If 1 of its 50 keys is used, the other 49 can
        // be reported as unused; if none is used, the file gives no such warnings.
        if (std::any_of(keys.Keys().begin(), keys.Keys().end(),
                        [&report](const std::string& key) { return report.IsUsed(key); }))
            drawnOn.insert(file);
    }
    const auto defined = CollectDefinedKeys(
        files, *content.FileSystem(), report,
        [&drawnOn](std::string_view file) { return drawnOn.find(file) != drawnOn.end(); }, onError, onWarning);
    // A missing key gives one warning for each recorded location, so each place that needs a
    // change is named.
    for (const auto& [key, locations] : report.UsesByKey()) {
        if (defined.find(key) != defined.end()) continue;
        for (const std::string& location : locations)
            onWarning(fmt::format("The message key '{}' is not defined (used by {}).", key, location));
    }

    if (const ObjectCreator* creator = content.Creator()) {
        // The same field can be met through more than one class, and this set limits it to one
        // error. The insert comes second in the condition, so only unhandled fields enter the set.
        std::set<const FieldInfo*> reported;
        for (const TypeInfo* type : creator->AllTypes())
            for (const MarkedMessageField& marked : MessageFieldsOf(*type))
                if (handled.find(marked.Field) == handled.end() && reported.insert(marked.Field).second)
                    onError(fmt::format("{}: no message key collector reads the field {}.{}; read it in the "
                                        "message key check or remove its message key marker.",
                                        "Unchecked message keys", marked.Field->DeclaringType().Name(),
                                        marked.Field->Name()));
    }
}

// Everything here depends on the overrides node: a map without one returns before its rules or
// scripts are looked at. Otherwise the uses in the map's rules and scripts are checked against the
// package's and the map's message files together.
void MessageKeyCheck::RunMap(const Report& onError, const Report& onWarning, const ContentContext& content,
                             const GridMap& map) {
    const TextNode* overrides = MapMessageOverrides(map);
    if (overrides == nullptr) return;
    // Warnings about scripts are sent while this report is built, so they come before all others
    // of the run.
    const MessageUseReport report = BuildMapReport(map, onWarning);
    for (const std::string& problem : report.Problems()) onWarning("Message use collection: " + problem);

    const std::vector<std::string>& packageFiles = content.Manifest()->LocalisedFiles();
    const std::vector<std::string> mapFiles = MapMessageFiles(*overrides);
    const MapFileView mapView(map);
    // Both groups of files are walked because a key the map uses can be defined in either. The
    // walk is made for its variable checks; the set of keys it returns is not used.
    std::vector<std::string> allFiles = packageFiles;
    allFiles.insert(allFiles.end(), mapFiles.begin(), mapFiles.end());
    // The map's view reads its own files, and the package's through the
    // content behind it. Unused messages are the package's concern.
    CollectDefinedKeys(
        allFiles, mapView, report, [](std::string_view) { return false; }, onError, onWarning);

    const std::string_view section = ContentManifest::SectionKeys[15];
    // The two sets stay separate, since the loop below has to know which side defines a key. The
    // package's set gets an empty callback and the map's gets onError, so what the key set reports
    // comes out for the map's files only.
    const MessageKeySet packageSet(section, packageFiles, *content.FileSystem(), {});
    const MessageKeySet mapSet(section, mapFiles, mapView, onError);
    // Only used keys are compared, so a package key that the map defines again but does not use
    // gives no warning here. A key found on both sides gives one warning, one found on neither
    // side gives a warning per location, and one found on a single side is in order.
    for (const auto& [key, locations] : report.UsesByKey()) {
        const bool inPackage = packageSet.Contains(key);
        const bool inMap = mapSet.Contains(key);
        if (inPackage && inMap) {
            onWarning(fmt::format("The map defines the message key '{}' again; the package defines it already.", key));
        } else if (!inPackage && !inMap) {
            for (const std::string& location : locations)
                onWarning(fmt::format("The message key '{}' is not defined (used by {}).", key, location));
        }
    }
    // Child entries are message texts written into the map itself. They are not among the defined
    // keys above, which come from files only.
    if (!overrides->Children().empty()) onWarning("The map embeds message texts; give them in message files instead.");
}

const TypeInfo& MessageKeyCheck::StaticType() {
    // Both interfaces are registered, so the one class can be found as a package check and as a
    // map check.
    static const TypeInfo& info = TypeInfo::Describe<MessageKeyCheck>("MessageKeyCheck")
                                      .Interface<PackageLintCheck>()
                                      .Interface<MapLintCheck>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
