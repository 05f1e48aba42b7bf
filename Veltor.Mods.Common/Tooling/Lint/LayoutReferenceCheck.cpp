/*
 * Checks the values in layout files that refer to user-interface values. Run first builds Tables,
 * which holds the defined names and what reflection tells about the widget and logic classes, and
 * then hands each layout file's entries to CheckEntries. CheckEntries walks the tree depth first
 * and applies three independent tests to an entry, with the parent entry passed down as context.
 * Each test ends in Tables::Accepts, which decides whether a text counts as resolved. The tables
 * are only read during the walk, so they must be complete before the first file.
 */
#include "Veltor.Mods.Common/Tooling/Lint/LayoutReferenceCheck.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/LayoutNameProviderMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/LayoutReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutFileEntries.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

namespace Veltor::Common {

namespace {

// A name for which LayoutKeyOf gives nothing comes back unchanged.
std::string WithoutWidgetSuffix(const std::string& name) {
    return std::string(LayoutRegistry::LayoutKeyOf(name).value_or(name));
}

// The signature has to match exactly, because ProvidedNames passes its arguments as std::any in
// this order and casts the result back. The types are compared by address, which relies on
// FieldValueTypeOf giving one object per type.
bool IsNameProvider(const MethodInfo& method) {
    using Names = std::vector<std::string>;
    const std::span<const ParameterInfo> parameters = method.Parameters();
    return method.HasMarker<LayoutNameProviderMarker>() && method.ReturnType() == &FieldValueTypeOf<Names>() &&
           parameters.size() == 3 && &parameters[0].ValueType() == &FieldValueTypeOf<std::string>() &&
           &parameters[1].ValueType() == &FieldValueTypeOf<Names>() &&
           &parameters[2].ValueType() == &FieldValueTypeOf<Names>();
}

// What the widget class's providers give for the node.
std::vector<std::string> ProvidedNames(const LayoutReferenceCheck::NameProviders& providers, const TextEntry& node,
                                       std::string_view identifier) {
    // The two lists run in parallel: the same index in both describes the same child. A child
    // without a key is left out of both, and one without a value adds an empty string, so a child
    // A with value 1 and a child B with none give the keys A, B and the values 1, empty.
    std::vector<std::string> keys, values;
    for (const TextEntry& child : node.Node().Children()) {
        if (!child.Key()) continue;
        keys.emplace_back(child.Key().View());
        values.emplace_back(child.Node().Value() ? child.Node().Value().View() : std::string_view());
    }
    std::vector<std::string> names;
    for (const MethodInfo* operation : providers.Operations) {
        // The arguments are built anew for each provider, so one that changes its arguments does
        // not affect the next.
        std::any arguments[] = {std::string(identifier), keys, values};
        const std::any result = operation->Invoke(*providers.Widget, arguments);
        const auto& given = std::any_cast<const std::vector<std::string>&>(result);
        names.insert(names.end(), given.begin(), given.end());
    }
    return names;
}

} // namespace

// A defined name is tried first and a colour literal second; the parsed colour itself is
// discarded.
bool LayoutReferenceCheck::Tables::Accepts(std::string_view value) const {
    if (DefinedNames.find(value) != DefinedNames.end()) return true;
    ArgbColor colour;
    return ArgbColor::TryParse(value, colour);
}

std::vector<std::pair<std::string, std::string>>
LayoutReferenceCheck::ReferenceFieldsOf(std::span<const TypeInfo* const> types) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const TypeInfo* type : types)
        for (const FieldInfo& field : type->Fields())
            if (field.Name().ends_with(ReferenceFieldSuffix) && field.HasMarker<LayoutReferenceMarker>())
                fields.emplace_back(WithoutWidgetSuffix(type->Name()), field.Name());
    return fields;
}

std::map<std::string, LayoutReferenceCheck::NameProviders, std::less<>>
LayoutReferenceCheck::NameProvidersOf(std::span<const TypeInfo* const> types) {
    std::map<std::string, NameProviders, std::less<>> providers;
    for (const TypeInfo* type : types) {
        if (!type->IsCreatable()) continue;
        for (const MethodInfo& method : type->Methods()) {
            if (!IsNameProvider(method)) continue;
            NameProviders& entry = providers[WithoutWidgetSuffix(type->Name())];
            // The instance is made when the first provider turns up, so a class without providers
            // is not constructed here.
            if (entry.Widget == nullptr) entry.Widget = type->Create();
            // The pointer refers into the type's own method list, so the type information must
            // outlive the returned map.
            entry.Operations.push_back(&method);
        }
    }
    return providers;
}

void LayoutReferenceCheck::Run(const Report& onError, const Report&, const ContentContext& content) {
    Tables tables;
    const std::shared_ptr<const UiValueTable::Table> values = UiValueTable::Values();
    for (const auto& [key, value] : *values) tables.DefinedNames.insert(key);
    std::vector<const TypeInfo*> types;
    // Without an object creator the class list stays empty and none of the three tests finds
    // anything to check. The layout files are still read, and can still raise.
    if (const ObjectCreator* creator = content.Creator()) types = creator->AllTypes();
    tables.ReferenceFields = ReferenceFieldsOf(types);
    tables.Providers = NameProvidersOf(types);
    // The function captures the local class list by reference, so the tables must not outlive this
    // call. A name matches as written or with the logic class suffix added, and the first class in
    // list order that fits either form wins.
    tables.FindLogicClass = [&types](std::string_view name) -> const TypeInfo* {
        const std::string withSuffix = fmt::format("{}{}", name, WidgetNode::LogicClassSuffix);
        for (const TypeInfo* type : types)
            if (type->Name() == name || type->Name() == withSuffix) return type;
        return nullptr;
    };
    for (const std::string& file : content.Manifest()->LayoutFiles())
        CheckEntries(tables, LayoutFileEntries(content, file), file, nullptr, onError);
}

void LayoutReferenceCheck::CheckEntries(const Tables& tables, std::span<const TextEntry> entries,
                                        std::string_view fileName, const TextEntry* enclosingWidget,
                                        const Report& onError) {
    for (const TextEntry& entry : entries) {
        const TextNode& node = entry.Node();
        // An entry with neither a value nor children is passed over entirely, so name providers
        // are not asked about it either.
        if (!node.Value() && node.Children().empty()) continue;
        const std::string_view key = entry.Key() ? entry.Key().View() : std::string_view();
        const std::string_view value = node.Value() ? node.Value().View() : std::string_view();

        // Matching by prefix lets an enclosing key such as Button@OK fit the class name Button,
        // but a longer type word that starts with Button fits too. The value is the same for each
        // pair, so the break after the report keeps this test to one error per entry.
        if (enclosingWidget != nullptr && enclosingWidget->Key() && node.Value())
            for (const auto& [prefix, field] : tables.ReferenceFields)
                if (key == field && enclosingWidget->Key().View().starts_with(prefix) && !tables.Accepts(value)) {
                    onError(fmt::format("{}: the value '{}' is not a defined user-interface value.",
                                        ReportedText(entry.Location().ToString()), ReportedText(value)));
                    break;
                }

        // A key Button@OK splits into the type word Button and the identifier OK. Without an @ the
        // whole key is the type word, since substr with npos takes everything, and the identifier
        // is empty.
        const std::size_t separator = key.find('@');
        if (const auto providers = tables.Providers.find(key.substr(0, separator));
            providers != tables.Providers.end()) {
            const std::string_view identifier =
                separator == std::string_view::npos ? std::string_view() : key.substr(separator + 1);
            for (const std::string& name : ProvidedNames(providers->second, entry, identifier))
                if (!tables.Accepts(name))
                    onError(fmt::format("{}: the value '{}' is not a defined user-interface value.",
                                        ReportedText(entry.Location().ToString()), ReportedText(name)));
        }

        // The value can list several logic classes, and the children are settings for all of them
        // together, so the marked fields of each class found are pooled. A name that finds no
        // class adds nothing and is not reported here.
        if (key == WidgetNode::LogicField && node.Value() && !node.Children().empty() && tables.FindLogicClass) {
            std::vector<std::string> referenceMembers;
            for (const std::string& name :
                 TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(WidgetNode::LogicField, value))
                if (const TypeInfo* logic = tables.FindLogicClass(name))
                    for (const FieldInfo* field : logic->AllFields())
                        if (field->HasMarker<LayoutReferenceMarker>()) referenceMembers.push_back(field->Name());
            for (const TextEntry& child : node.Children()) {
                if (!child.Key() || !child.Node().Value()) continue;
                const std::string_view childValue = child.Node().Value().View();
                if (std::find(referenceMembers.begin(), referenceMembers.end(), child.Key().View()) !=
                        referenceMembers.end() &&
                    !tables.Accepts(childValue))
                    onError(fmt::format("{}: the logic {} setting {} names '{}', which is not a defined "
                                        "user-interface value.",
                                        ReportedText(fileName), ReportedText(value), ReportedText(child.Key().View()),
                                        ReportedText(childValue)));
            }
        }

        // The entry is the enclosing widget for its direct children only; deeper entries get their
        // own parent in turn.
        if (!node.Children().empty()) CheckEntries(tables, node.Children(), fileName, &entry, onError);
    }
}

const TypeInfo& LayoutReferenceCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LayoutReferenceCheck>("LayoutReferenceCheck").Interface<PackageLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
