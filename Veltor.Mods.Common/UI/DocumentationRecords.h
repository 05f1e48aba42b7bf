#pragma once

// The records the documentation export writes for the program's own
// configuration classes: per class its name, the key the rules write it
// under, its description, the kinds it requires and one record per setting
// the rules can write (key, readable type, default, notes). Only the shape
// and order of the records live here; the export chooses the format.
//
// A class describes itself for people with DocumentationText markers, one
// line each:
//     TypeInfo::Describe<TowerConfig>("TowerConfig").Marker(DocumentationText{"Shoots at enemies."})

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FieldInfo;
class Object;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

struct DocumentationText {
    std::string Text;
};
// Keeps a class out of the documentation (a class only tests or tools use).
struct UndocumentedType {};

struct SettingRecord {
    // As the rules write it.
    std::string Key;
    std::string TypeName;
    std::string GenericTypeName;
    // The value a new object holds, as rules text; none when there is no
    // default object or no value.
    std::optional<std::string> DefaultValue;
    std::vector<std::string> Notes;
};

struct TypeRecord {
    std::string Name;
    // The class name without the configuration suffix.
    std::string RulesKey;
    std::string Description;
    // The readable names of the configurations it requires, in name order.
    std::vector<std::string> RequiredKinds;
    std::vector<SettingRecord> Settings;
};

class DocumentationRecords {
public:
    static constexpr std::string_view DescriptionSeparator = " ";
    static constexpr std::string_view RequiredNote = "Required.";
    static constexpr std::string_view NodeValueNote = "Written as the entry's own value.";

    // A class (not an interface or value type) that is not marked undocumented.
    static bool IsDocumented(const TypeInfo& type);
    static TypeRecord BuildTypeRecord(const TypeInfo& type);
    // `defaults` is a new object of the field's class, or null.
    static SettingRecord BuildSettingRecord(const FieldInfo& field, const Object* defaults);
    // The records of the documented types, ordered by name.
    static std::vector<TypeRecord> BuildAll(std::span<const TypeInfo* const> types);
};

} // namespace Veltor::Common
