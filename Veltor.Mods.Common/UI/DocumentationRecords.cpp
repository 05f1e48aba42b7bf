#include "Veltor.Mods.Common/UI/DocumentationRecords.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ReadableTypeText.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

bool DocumentationRecords::IsDocumented(const TypeInfo& type) {
    return type.Kind() == TypeKind::Class && !type.HasMarker<UndocumentedType>();
}

SettingRecord DocumentationRecords::BuildSettingRecord(const FieldInfo& field, const Object* defaults) {
    SettingRecord record;
    const FieldOptions* options = field.Options().get();
    record.Key = options != nullptr && options->KeyName && !options->KeyName->empty() ? *options->KeyName : field.Name();
    record.TypeName = ReadableTypeName(field.ValueType());
    record.GenericTypeName = GenericTypeDisplayName(field.ValueType());
    if (defaults != nullptr) record.DefaultValue = ReadableValueText(field.Address(*defaults), field.ValueType());
    if (options != nullptr && options->Required) record.Notes.emplace_back(RequiredNote);
    if (options != nullptr && options->FromNodeValue) record.Notes.emplace_back(NodeValueNote);
    return record;
}

TypeRecord DocumentationRecords::BuildTypeRecord(const TypeInfo& type) {
    TypeRecord record;
    record.Name = type.Name();
    record.RulesKey = record.Name;
    if (record.RulesKey.size() > ConfigTypeSuffix.size() && record.RulesKey.ends_with(ConfigTypeSuffix))
        record.RulesKey.resize(record.RulesKey.size() - ConfigTypeSuffix.size());
    for (const DocumentationText* text : type.MarkersOf<DocumentationText>()) {
        if (!record.Description.empty()) record.Description += DescriptionSeparator;
        record.Description += text->Text;
    }
    for (const DependsOnConfig* required : type.MarkersOf<DependsOnConfig>())
        if (required->Type != nullptr) record.RequiredKinds.push_back(required->Type().Name());
    std::sort(record.RequiredKinds.begin(), record.RequiredKinds.end());
    record.RequiredKinds.erase(std::unique(record.RequiredKinds.begin(), record.RequiredKinds.end()),
                               record.RequiredKinds.end());
    std::unique_ptr<Object> defaults = type.IsCreatable() ? ObjectCreator::CreateDefault(type) : nullptr;
    for (const FieldInfo* field : type.AllFields()) {
        const FieldOptions* options = field->Options().get();
        if (!field->IsPublic() || (options != nullptr && !options->Serialize)) continue;
        record.Settings.push_back(BuildSettingRecord(*field, defaults.get()));
    }
    return record;
}

std::vector<TypeRecord> DocumentationRecords::BuildAll(std::span<const TypeInfo* const> types) {
    std::vector<TypeRecord> records;
    for (const TypeInfo* type : types)
        if (type != nullptr && IsDocumented(*type)) records.push_back(BuildTypeRecord(*type));
    std::stable_sort(records.begin(), records.end(),
                     [](const TypeRecord& a, const TypeRecord& b) { return a.Name < b.Name; });
    return records;
}

} // namespace Veltor::Common
