#pragma once

// The records the documentation export writes for the program's own
// configuration classes: per class its name, the key the rules write it
// under, its description, the kinds it requires and one record per setting
// the rules can write (key, readable type, default, notes). Only the shape
// and order of the records live here; the export chooses the format.
//
// A class describes itself for people with DocumentationText markers, one
// line each, and its fields with FieldDocumentationText markers naming them:
//     TypeInfo::Describe<TowerConfig>("TowerConfig")
//         .Marker(DocumentationText{"Shoots at enemies."})
//         .Marker(FieldDocumentationText{"Range", "How far it reaches."})
//
// The JSON type documents write three further kinds of class entry (see
// TypeDocKind); their records are the ClassEntryRecord family below. A class
// lists the static setting descriptors it reads (SequenceSetting) with
// StaticDescriptorField markers, since the type descriptions hold no statics:
//     .Marker(StaticDescriptorField::Of("Facings", FacingsSetting))

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltor {
class FieldInfo;
class Object;
class TypeInfo;
struct SerializedField;
} // namespace Veltor

namespace Veltor::Common {

template <class T>
struct SequenceSetting;

using ::Veltor::DocumentationText;
using ::Veltor::FieldDocumentationText;
using ::Veltor::UndocumentedType;

namespace Detail {
template <class V>
struct SettingDescriptorTraits : std::false_type {};
template <class T>
struct SettingDescriptorTraits<SequenceSetting<T>> : std::true_type {
    using Argument = T;
};
} // namespace Detail

// A static member of the class that carries the marker: its name, whether
// it is public and its value. When it is a setting descriptor (a
// SequenceSetting<T>), the descriptor's setting type T and the readers of
// its "Key" and "Default" members, each null when the descriptor class has
// no such member.
struct StaticDescriptorField {
    std::string Name;
    bool IsPublic = false;
    const void* Value = nullptr;
    const FieldValueType* ArgumentType = nullptr; // null: not a setting descriptor
    std::string (*KeyOf)(const void* descriptor) = nullptr;
    const FieldValueType* DefaultType = nullptr;
    const void* (*DefaultOf)(const void* descriptor) = nullptr;

    template <class V>
    static StaticDescriptorField Of(std::string name, const V& value, bool isPublic = false) {
        StaticDescriptorField field{std::move(name), isPublic, &value};
        if constexpr (Detail::SettingDescriptorTraits<V>::value) {
            field.ArgumentType = &FieldValueTypeOf<typename Detail::SettingDescriptorTraits<V>::Argument>();
            if constexpr (requires(const V& v) { std::string(v.Key); })
                field.KeyOf = [](const void* d) { return std::string(static_cast<const V*>(d)->Key); };
            if constexpr (requires(const V& v) { v.Default; }) {
                field.DefaultType = &FieldValueTypeOf<std::remove_cvref_t<decltype(value.Default)>>();
                field.DefaultOf = [](const void* d) -> const void* { return &static_cast<const V*>(d)->Default; };
            }
        }
        return field;
    }
};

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

// The kinds of class entry of the JSON type documents: a plain class lists
// its static setting descriptors; a component configuration its required
// configurations and its fields with their defaults; a composite part (a
// weapon, a projectile, a warhead) its fields with their defaults.
enum class TypeDocKind : uint8_t { Plain, Component, Composite };

// A marker of a field, as its class name (less MarkerSuffix) and values.
struct MarkerRecord {
    std::string Name;
    std::vector<std::string> Values;
};

struct FieldEntryRecord {
    std::string Key;
    // The value of a new object as the rules write it.
    std::string DefaultValue;
    std::string TypeName;
    std::string GenericTypeName;
    std::string Description;
    std::vector<MarkerRecord> Markers;
};

struct DescriptorRecord {
    // Absent when the descriptor has no key or no default (or an absent one).
    std::optional<std::string> Name;
    std::optional<std::string> DefaultValue;
    std::string TypeName;
    std::string GenericTypeName;
    std::string Description;
};

struct ClassEntryRecord {
    std::string Namespace;
    // Less the configuration suffix, but for plain classes.
    std::string Name;
    std::string Description;
    // Component configurations only: the configurations it requires.
    std::vector<std::string> RequiredNames;
    std::vector<std::string> RelatedNames;
    std::vector<FieldEntryRecord> Fields;      // components and composites
    std::vector<DescriptorRecord> Descriptors; // plain classes
};

struct EnumValueRecord {
    std::string Name;
    int32_t Value = 0;
};

struct EnumRecord {
    std::string Namespace;
    std::string Name;
    std::vector<EnumValueRecord> Values;
};

// The enumerations met while class entries are built, each once.
class DocumentedEnums {
public:
    // Nothing for a type that is no enumeration.
    void Add(const FieldValueType& type);
    // One record per enumeration, by name (then namespace).
    std::vector<EnumRecord> Records() const;

private:
    std::vector<const FieldValueType*> types_;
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

    // What the JSON type documents leave out of related names besides the
    // class itself: the loading hook of every conditional configuration, and
    // for components the preview plumbing most of them implement.
    static constexpr std::string_view CommonRelatedName = "RuleSetLoadedHook";
    static constexpr std::string_view ComponentRelatedName = "PreviewSpriteSource";
    // Field markers are named after their class less this suffix; the
    // description and key markers are not listed (they stand in the entry).
    static constexpr std::string_view MarkerSuffix = "Marker";
    static constexpr std::string_view DescriptionMarker = "FieldDocumentationText";
    static constexpr std::string_view KeyMarker = "KeyNameMarker";

    // The class name less the configuration suffix, when it ends with it.
    static std::string WithoutConfigSuffix(std::string_view name);
    // The lines of the class's own DocumentationText markers (not those of
    // its bases), joined with DescriptionSeparator.
    static std::string ClassDescription(const TypeInfo& type);
    // The lines of the FieldDocumentationText markers that the class itself
    // declares for its field (or static) of that name.
    static std::string FieldDescription(const TypeInfo& declaringType, std::string_view field);
    // The names of the interfaces the class implements, in its order, less
    // the class's own (display) name and the names the kind leaves out.
    static std::vector<std::string> RelatedNames(const TypeInfo& type, TypeDocKind kind);
    // Every marker the field carries, in a fixed order: its description
    // lines, its key, then the loading flags, empty-entry and hash marks.
    static std::vector<MarkerRecord> FieldMarkers(const SerializedField& row);
    // FieldMarkers less the description and key markers, named without
    // MarkerSuffix.
    static std::vector<MarkerRecord> DocumentedMarkers(const SerializedField& row);

    // One row of the field loader's table of the class; `defaults` is a new
    // object of it. An enumeration field's type joins `enums`.
    static FieldEntryRecord BuildFieldEntry(const SerializedField& row, const Object& defaults, DocumentedEnums& enums);
    // A setting descriptor of the class; an enumeration default's type
    // joins `enums`.
    static DescriptorRecord BuildDescriptorRecord(const StaticDescriptorField& field, const TypeInfo& owner,
                                                  DocumentedEnums& enums);
    // The entry of a class of the kind. Components and composites make a
    // default object of the class (ObjectCreator::CreateDefault), whose
    // errors pass out; the field saver's errors pass out too.
    static ClassEntryRecord BuildClassEntry(const TypeInfo& type, TypeDocKind kind, DocumentedEnums& enums);
};

} // namespace Veltor::Common
