#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocSections.h"

#include "Veltor.Game/Settings/SettingsSection.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocHelpers.h"
#include "Veltor.Mods.Common/Tooling/ReadableTypeText.h"

#include <algorithm>

namespace Veltor::Common {

std::vector<DocumentedSection> SettingsDocSections::Sorted(const OrderedMap<std::string, SettingsSection*>& sections,
                                                           SettingsSection& launch) {
    OrderedMap<std::string, SettingsSection*> listed = sections;
    listed.Add(std::string(LaunchSectionName), &launch);
    std::vector<DocumentedSection> sorted;
    for (const auto& [name, section] : listed) sorted.push_back({name, section});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DocumentedSection& a, const DocumentedSection& b) { return a.Name < b.Name; });
    return sorted;
}

std::vector<const FieldInfo*> SettingsDocSections::DescribedFields(const SettingsSection& section) {
    const TypeInfo& type = section.Type();
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& field : type.Fields())
        if (field.IsPublic() && ScriptApiDocHelpers::HasDescription(type, field.Name())) fields.push_back(&field);
    return fields;
}

std::vector<std::string> SettingsDocSections::Description(const SettingsSection& section, const FieldInfo& field) {
    return ScriptApiDocHelpers::Description(section.Type(), field.Name());
}

std::optional<std::string> SettingsDocSections::ValueText(const SettingsSection& section, const FieldInfo& field) {
    return ReadableValueText(field.Address(static_cast<const Object&>(section)), field.ValueType());
}

} // namespace Veltor::Common
