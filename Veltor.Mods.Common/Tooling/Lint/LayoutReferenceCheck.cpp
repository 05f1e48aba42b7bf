#include "Veltor.Mods.Common/Tooling/Lint/LayoutReferenceCheck.h"

#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/Interfaces/LayoutReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutFileEntries.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

std::string WithoutWidgetSuffix(const std::string& name) {
    const std::string_view suffix = LayoutRegistry::WidgetClassSuffix;
    if (name.size() > suffix.size() && name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    return name;
}

} // namespace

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

void LayoutReferenceCheck::Run(const Report& onError, const Report&, const ContentContext& content) {
    Tables tables;
    const std::shared_ptr<const UiValueTable::Table> values = UiValueTable::Values();
    for (const auto& [key, value] : *values) tables.DefinedNames.insert(key);
    std::vector<const TypeInfo*> types;
    if (const ObjectCreator* creator = content.Creator()) types = creator->AllTypes();
    tables.ReferenceFields = ReferenceFieldsOf(types);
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
        if (!node.Value() && node.Children().empty()) continue;
        const std::string_view key = entry.Key() ? entry.Key().View() : std::string_view();
        const std::string_view value = node.Value() ? node.Value().View() : std::string_view();

        if (enclosingWidget != nullptr && enclosingWidget->Key() && node.Value())
            for (const auto& [prefix, field] : tables.ReferenceFields)
                if (key == field && enclosingWidget->Key().View().starts_with(prefix) && !tables.Accepts(value)) {
                    onError(fmt::format("{}: the value '{}' is not a defined user-interface value.",
                                        ReportedText(entry.Location().ToString()), ReportedText(value)));
                    break;
                }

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

        if (!node.Children().empty()) CheckEntries(tables, node.Children(), fileName, &entry, onError);
    }
}

const TypeInfo& LayoutReferenceCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LayoutReferenceCheck>("LayoutReferenceCheck").Interface<PackageLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
