/*
 * Turns type descriptions and their documentation markers into plain records, along two separate
 * paths. BuildAll filters and sorts types, making each record through BuildTypeRecord and
 * BuildSettingRecord. BuildClassEntry makes the entries of the JSON documents, from static
 * descriptors for plain classes and from the loader's field table plus a default object for the
 * other kinds. That second path passes the caller's DocumentedEnums down to gather enumeration
 * types, so its Records are complete once the last class entry is built.
 */
#include "Veltor.Mods.Common/Tooling/DocumentationRecords.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/SerializedField.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Types/CodeModule.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ReadableTypeText.h"
#include "Veltor.Mods.Common/Tooling/TypeDocJsonNames.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace Veltor::Common {

namespace {

// The markers of type M the class declares itself: MarkersOf lists the
// class's own first, then those of its bases.
template <class M>
std::vector<const M*> OwnMarkersOf(const TypeInfo& type) {
    std::vector<const M*> markers = type.MarkersOf<M>();
    const std::size_t inherited = type.BaseType() == nullptr ? 0 : type.BaseType()->MarkersOf<M>().size();
    // The base's count covers what it inherits in turn, so cutting that many from the end leaves
    // the class's own: 3 markers listed with 2 from the base keep the first 1. This rests on the
    // own-first order and on the class's list holding all of the base's markers.
    markers.resize(markers.size() - inherited);
    return markers;
}

void AppendLine(std::string& text, std::string_view line) {
    // The separator goes in only once there is text, so the first line gets none before it.
    if (!text.empty()) text += DocumentationRecords::DescriptionSeparator;
    text += line;
}

// "Veltor::Common::Stance" as ("Veltor.Common", "Stance"); anonymous
// namespaces are left out.
std::pair<std::string, std::string> SplitQualifiedName(const std::string& full) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Counts open angle brackets and parentheses, so that a "::" inside template arguments does
    // not split the name: "A::B<C::D>" gives the part "A" and the name "B<C::D>".
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            parts.push_back(full.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    // What follows the last split is the name; without a split that is the whole text and the
    // namespace stays empty. Enclosing classes count as namespace parts: "N::C::E" becomes ("N.C",
    // "E").
    std::string name = full.substr(start);
    std::string typeNamespace;
    for (const std::string& part : parts) {
        if (part == "(anonymous namespace)") continue;
        if (!typeNamespace.empty()) typeNamespace += '.';
        typeNamespace += part;
    }
    return {std::move(typeNamespace), std::move(name)};
}

} // namespace

void DocumentedEnums::Add(const FieldValueType& type) {
    if (type.Kind != ValueKind::Enum) return;
    // Enumerations are compared by their C++ type, not by address, so two descriptions of the same
    // one count once. An optional is a kind of its own and is not unwrapped here.
    for (const FieldValueType* known : types_)
        if (known->CppType == type.CppType) return;
    // Keeps the address alone, so the description must outlive this object.
    types_.push_back(&type);
}

std::vector<EnumRecord> DocumentedEnums::Records() const {
    std::vector<EnumRecord> records;
    for (const FieldValueType* type : types_) {
        EnumRecord record;
        std::tie(record.Namespace, record.Name) =
            SplitQualifiedName(Veltor::Detail::QualifiedDemangledName(type->CppType.name()));
        // Keeps the low 32 bits of a member and reads them as signed, so 0xFFFFFFFF is recorded as
        // -1.
        for (const EnumMember& member : type->EnumMembers)
            record.Values.push_back(
                {std::string(member.Name), static_cast<int32_t>(static_cast<uint32_t>(member.Bits))});
        records.push_back(std::move(record));
    }
    // Two enumerations can tie on both texts because anonymous namespaces are dropped; the stable
    // sort then leaves them in the order they were added.
    std::stable_sort(records.begin(), records.end(), [](const EnumRecord& a, const EnumRecord& b) {
        return std::tie(a.Name, a.Namespace) < std::tie(b.Name, b.Namespace);
    });
    return records;
}

std::string DocumentationRecords::WithoutConfigSuffix(std::string_view name) {
    // The strict comparison keeps a name that consists of the suffix alone, which would otherwise
    // become empty.
    if (name.size() > ConfigTypeSuffix.size() && name.ends_with(ConfigTypeSuffix))
        name.remove_suffix(ConfigTypeSuffix.size());
    return std::string(name);
}

std::string DocumentationRecords::ClassDescription(const TypeInfo& type) {
    std::string text;
    for (const DocumentationText* line : OwnMarkersOf<DocumentationText>(type)) AppendLine(text, line->Text);
    return text;
}

std::string DocumentationRecords::FieldDescription(const TypeInfo& declaringType, std::string_view field) {
    std::string text;
    // Several markers may name the same field; their lines join in marker order. A field without
    // any gives an empty text.
    for (const FieldDocumentationText* line : OwnMarkersOf<FieldDocumentationText>(declaringType))
        if (line->Field == field) AppendLine(text, line->Text);
    return text;
}

std::vector<std::string> DocumentationRecords::RelatedNames(const TypeInfo& type, TypeDocKind kind) {
    const std::string own = kind == TypeDocKind::Plain ? type.Name() : WithoutConfigSuffix(type.Name());
    // For components and composites the name is already stripped, so an interface named like the
    // class with its suffix needs this second form to be recognised. A plain class compares its
    // full name alone.
    const std::string withSuffix = own + std::string(ConfigTypeSuffix);
    std::vector<std::string> names;
    for (const TypeAncestor& ancestor : type.Interfaces()) {
        const std::string& name = ancestor.Type->Name();
        if (name == own || name == CommonRelatedName) continue;
        if (kind != TypeDocKind::Plain && name == withSuffix) continue;
        if (kind == TypeDocKind::Component && name == ComponentRelatedName) continue;
        names.push_back(name);
    }
    return names;
}

// Apart from the description lines, the entries are rebuilt from the row's options and the field's
// flags, and the order of the pushes is the order in the output. Both pointers of the row must be
// set.
std::vector<MarkerRecord> DocumentationRecords::FieldMarkers(const SerializedField& row) {
    const FieldInfo& field = *row.Field;
    const FieldOptions& options = *row.Options;
    std::vector<MarkerRecord> markers;
    for (const FieldDocumentationText* line : OwnMarkersOf<FieldDocumentationText>(field.DeclaringType()))
        if (line->Field == field.Name()) markers.push_back({std::string(DescriptionMarker), {line->Text}});
    if (options.KeyName && !options.KeyName->empty()) markers.push_back({std::string(KeyMarker), {*options.KeyName}});
    if (options.Required) markers.push_back({"RequiredMarker", {}});
    if (options.LoaderName) markers.push_back({"CustomLoaderMarker", {*options.LoaderName}});
    if (options.FromNodeValue) markers.push_back({"NodeValueMarker", {}});
    if (options.DictionaryFromChildren) markers.push_back({"ChildEntriesMarker", {}});
    if (field.HasMarker<AllowEmptyEntries>()) markers.push_back({"AllowEmptyEntries", {}});
    if (field.IsSynced()) markers.push_back({"SyncedMarker", {}});
    return markers;
}

std::vector<MarkerRecord> DocumentationRecords::DocumentedMarkers(const SerializedField& row) {
    std::vector<MarkerRecord> markers;
    for (MarkerRecord& marker : FieldMarkers(row)) {
        // This test must come before the trimming below, since the key marker's constant still
        // carries the suffix. Of the rest, "RequiredMarker" becomes "Required", while
        // "AllowEmptyEntries" has no suffix and stays whole.
        if (marker.Name == DescriptionMarker || marker.Name == KeyMarker) continue;
        if (marker.Name.ends_with(MarkerSuffix)) marker.Name.resize(marker.Name.size() - MarkerSuffix.size());
        markers.push_back(std::move(marker));
    }
    return markers;
}

FieldEntryRecord DocumentationRecords::BuildFieldEntry(const SerializedField& row, const Object& defaults,
                                                       DocumentedEnums& enums) {
    const FieldInfo& field = *row.Field;
    FieldEntryRecord record;
    record.Key = row.KeyName;
    // The default is read by saving this one field of the default object, looked up by its member
    // name and not by its key.
    record.DefaultValue = std::string(TypedObjectSaver::SaveFieldNode(defaults, field.Name()).Node().Value().View());
    record.TypeName = ReadableTypeName(field.ValueType());
    record.GenericTypeName = GenericTypeDisplayName(field.ValueType());
    // Asks the class that declares the field, not the one being documented, so an inherited field
    // keeps the description given in its base.
    record.Description = FieldDescription(field.DeclaringType(), field.Name());
    record.Markers = DocumentedMarkers(row);
    enums.Add(field.ValueType());
    return record;
}

DescriptorRecord DocumentationRecords::BuildDescriptorRecord(const StaticDescriptorField& field, const TypeInfo& owner,
                                                             DocumentedEnums& enums) {
    DescriptorRecord record;
    if (field.KeyOf != nullptr) record.Name = field.KeyOf(field.Value);
    if (field.DefaultType != nullptr) {
        // The default's declared type counts whatever the value.
        enums.Add(*field.DefaultType);
        const void* value = field.DefaultOf(field.Value);
        // An optional without a value leaves DefaultValue unset, which keeps it distinct from a
        // default whose text is empty.
        const bool absent = field.DefaultType->Kind == ValueKind::Optional && !field.DefaultType->HasValue(value);
        if (!absent) record.DefaultValue = TypedObjectSaver::FormatValueAsText(*field.DefaultType, value);
    }
    record.TypeName = ReadableTypeName(*field.ArgumentType);
    record.GenericTypeName = GenericTypeDisplayName(*field.ArgumentType);
    // The description is looked up under the static member's name, not under the key the rules
    // use. ArgumentType must not be null here; BuildClassEntry filters for that.
    record.Description = FieldDescription(owner, field.Name);
    return record;
}

ClassEntryRecord DocumentationRecords::BuildClassEntry(const TypeInfo& type, TypeDocKind kind, DocumentedEnums& enums) {
    ClassEntryRecord record;
    record.Namespace = CodeModule::NamespaceOf(type);
    record.Name = kind == TypeDocKind::Plain ? type.Name() : WithoutConfigSuffix(type.Name());
    record.Description = ClassDescription(type);
    if (kind == TypeDocKind::Component)
        for (const std::string& name : CollectRequiredClassNames(type))
            record.RequiredNames.push_back(WithoutConfigSuffix(name));
    record.RelatedNames = RelatedNames(type, kind);
    // Plain classes return before a default object is made, so they need not be creatable. Public
    // statics and those that are no setting descriptor are left out.
    if (kind == TypeDocKind::Plain) {
        for (const StaticDescriptorField* field : OwnMarkersOf<StaticDescriptorField>(type))
            if (!field->IsPublic && field->ArgumentType != nullptr)
                record.Descriptors.push_back(BuildDescriptorRecord(*field, type, enums));
        return record;
    }
    const std::unique_ptr<Object> defaults = ObjectCreator::CreateDefault(type);
    // The named pointer keeps the table alive through the loop; before C++23, dereferencing the
    // call's result in the loop header would not.
    const std::shared_ptr<const TypedObjectLoader::FieldTable> table = TypedObjectLoader::FieldTableOf(type);
    for (const SerializedField& row : *table) record.Fields.push_back(BuildFieldEntry(row, *defaults, enums));
    return record;
}

bool DocumentationRecords::IsDocumented(const TypeInfo& type) {
    return type.Kind() == TypeKind::Class && !type.HasMarker<UndocumentedType>();
}

SettingRecord DocumentationRecords::BuildSettingRecord(const FieldInfo& field, const Object* defaults) {
    SettingRecord record;
    const FieldOptions* options = field.Options().get();
    // A missing or empty key name falls back to the field's own name.
    record.Key =
        options != nullptr && options->KeyName && !options->KeyName->empty() ? *options->KeyName : field.Name();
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
    record.RulesKey = WithoutConfigSuffix(record.Name);
    record.Description = ClassDescription(type);
    // Reads inherited markers too, unlike the descriptions, so a class and its base may name the
    // same requirement.
    for (const DependsOnConfig* required : type.MarkersOf<DependsOnConfig>())
        if (required->Type != nullptr) record.RequiredKinds.push_back(required->Type().Name());
    // Sorting must come first because unique drops neighbouring repeats only: B, A, B becomes A,
    // B, B and then A, B.
    std::sort(record.RequiredKinds.begin(), record.RequiredKinds.end());
    record.RequiredKinds.erase(std::unique(record.RequiredKinds.begin(), record.RequiredKinds.end()),
                               record.RequiredKinds.end());
    // A type that cannot be created still gets its record, with settings that have no default
    // value.
    std::unique_ptr<Object> defaults = type.IsCreatable() ? ObjectCreator::CreateDefault(type) : nullptr;
    for (const FieldInfo* field : type.AllFields()) {
        const FieldOptions* options = field->Options().get();
        // A public field without options is kept; options exclude it only by turning Serialize
        // off.
        if (!field->IsPublic() || (options != nullptr && !options->Serialize)) continue;
        record.Settings.push_back(BuildSettingRecord(*field, defaults.get()));
    }
    return record;
}

std::vector<TypeRecord> DocumentationRecords::BuildAll(std::span<const TypeInfo* const> types) {
    std::vector<TypeRecord> records;
    // Null entries are skipped, and a type listed twice gives two records.
    for (const TypeInfo* type : types)
        if (type != nullptr && IsDocumented(*type)) records.push_back(BuildTypeRecord(*type));
    std::stable_sort(records.begin(), records.end(),
                     [](const TypeRecord& a, const TypeRecord& b) { return a.Name < b.Name; });
    return records;
}

} // namespace Veltor::Common
