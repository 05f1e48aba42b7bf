#pragma once

// What the two settings documents share: the sections they list (the user
// settings' sections and the launch section, by name) and the described
// fields of a section with their values' texts.
//
// A field is described by the FieldDocumentationText markers its section
// class carries for it, one per line.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FieldInfo;
class SettingsSection;
} // namespace Veltor

namespace Veltor::Common {

struct DocumentedSection {
    std::string Name;
    const SettingsSection* Section = nullptr;
};

class SettingsDocSections {
public:
    // The name the launch section is listed under.
    static constexpr std::string_view LaunchSectionName = "Launch";

    // The sections of the table and the launch section under
    // LaunchSectionName, by name. The launch section joins a copy of the
    // table, which is left as it is: the settings would otherwise save it
    // into the user's file. The table's ArgumentError when it holds a
    // section of that name already.
    static std::vector<DocumentedSection> Sorted(const OrderedMap<std::string, SettingsSection*>& sections,
                                                 SettingsSection& launch);
    // The public fields of the section's class that are described, in
    // declaration order.
    static std::vector<const FieldInfo*> DescribedFields(const SettingsSection& section);
    static std::vector<std::string> Description(const SettingsSection& section, const FieldInfo& field);
    // The field's value in the section as rules text; none for no value
    // (an empty optional) or a value without a readable text of its own.
    static std::optional<std::string> ValueText(const SettingsSection& section, const FieldInfo& field);
};

} // namespace Veltor::Common
