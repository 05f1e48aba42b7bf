/*
 * Selects classes, converts their documentation records to JSON and writes the result as a single
 * line. Run publishes the content, settles the version, asks the derived command's ClassList for
 * the types and passes both to BuildDocument. Building the class entries also fills one shared
 * DocumentedEnums, so the enumerations can be written only after the last class. SortedKind is the
 * helper with which a derived command can build its list.
 */
#include "Veltor.Mods.Common/Tooling/TypeDocJsonCommand.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Types/CodeModule.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/DocumentVersion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <tuple>

namespace Veltor::Common {

namespace {

using TypeDocJsonCommandJson = nlohmann::ordered_json;

// An absent text becomes JSON null, which keeps it distinct from an empty string.
TypeDocJsonCommandJson OptionalText(const std::optional<std::string>& text) {
    return text ? TypeDocJsonCommandJson(*text) : TypeDocJsonCommandJson(nullptr);
}

TypeDocJsonCommandJson FieldJson(const FieldEntryRecord& field) {
    // Created as an array explicitly, because a default-constructed JSON value is null: a field
    // without markers gives [] and not null.
    TypeDocJsonCommandJson markers = TypeDocJsonCommandJson::array();
    for (const MarkerRecord& marker : field.Markers) {
        TypeDocJsonCommandJson values = TypeDocJsonCommandJson::array();
        for (const std::string& value : marker.Values) values.push_back(value);
        // The library reads a brace list as an object when every item is a pair starting with a
        // string, which is how these records get their keys.
        markers.push_back(TypeDocJsonCommandJson{{"name", marker.Name}, {"values", std::move(values)}});
    }
    return TypeDocJsonCommandJson{{"key", field.Key},
                                  {"default", field.DefaultValue},
                                  {"type", field.TypeName},
                                  {"genericType", field.GenericTypeName},
                                  {"description", field.Description},
                                  {"markers", std::move(markers)}};
}

TypeDocJsonCommandJson DescriptorJson(const DescriptorRecord& descriptor) {
    return TypeDocJsonCommandJson{{"name", OptionalText(descriptor.Name)},
                                  {"default", OptionalText(descriptor.DefaultValue)},
                                  {"type", descriptor.TypeName},
                                  {"genericType", descriptor.GenericTypeName},
                                  {"description", descriptor.Description}};
}

// An ordered_json keeps keys in insertion order, so the order of the assignments below is the key
// order of the output. Moving a line changes the document.
TypeDocJsonCommandJson ClassJson(const ClassEntryRecord& entry, TypeDocKind kind) {
    TypeDocJsonCommandJson json = TypeDocJsonCommandJson::object();
    json["namespace"] = entry.Namespace;
    json["name"] = entry.Name;
    json["description"] = entry.Description;
    // For the other kinds the key is left out altogether, not written as an empty list.
    if (kind == TypeDocKind::Component) json["required"] = entry.RequiredNames;
    json["related"] = entry.RelatedNames;
    if (kind == TypeDocKind::Plain) {
        TypeDocJsonCommandJson descriptors = TypeDocJsonCommandJson::array();
        for (const DescriptorRecord& d : entry.Descriptors) descriptors.push_back(DescriptorJson(d));
        json["descriptors"] = std::move(descriptors);
    } else {
        TypeDocJsonCommandJson fields = TypeDocJsonCommandJson::array();
        for (const FieldEntryRecord& f : entry.Fields) fields.push_back(FieldJson(f));
        json["fields"] = std::move(fields);
    }
    return json;
}

TypeDocJsonCommandJson EnumJson(const EnumRecord& record) {
    TypeDocJsonCommandJson values = TypeDocJsonCommandJson::array();
    for (const EnumValueRecord& value : record.Values)
        values.push_back(TypeDocJsonCommandJson{{"name", value.Name}, {"value", value.Value}});
    return TypeDocJsonCommandJson{
        {"namespace", record.Namespace}, {"name", record.Name}, {"values", std::move(values)}};
}

// Any one of the three routes is enough. SortedKind drops a type that has none of them.
bool CanBeCreated(const TypeInfo& type) {
    return type.IsCreatable() || type.CreationConstructor() != nullptr || type.HasNodeConstructor();
}

} // namespace

bool TypeDocJsonCommand::ValidateArguments(std::span<const std::string>) const { return true; }

int TypeDocJsonCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    // Publishing comes before the version lookup and the class list, which both read from the
    // context.
    context.Publish();
    const std::string version = DocumentVersion(context, arguments);
    const std::string document = BuildDocument(version, ClassList(context.Creator()), kind_);
    // A null stream pointer, the default in PlainTypeDocJsonCommand, selects standard output.
    std::ostream& out = output_ != nullptr ? *output_ : std::cout;
    out << document << '\n';
    out.flush();
    return 0;
}

std::string TypeDocJsonCommand::BuildDocument(std::string_view version, std::span<const TypeInfo* const> classes,
                                              TypeDocKind kind) {
    DocumentedEnums enums;
    TypeDocJsonCommandJson entries = TypeDocJsonCommandJson::array();
    // Null entries and undocumented types are skipped without an error. The same kind goes to the
    // record builder and to ClassJson, which uses it to choose between the field and the
    // descriptor list.
    for (const TypeInfo* type : classes)
        if (type != nullptr && DocumentationRecords::IsDocumented(*type))
            entries.push_back(ClassJson(DocumentationRecords::BuildClassEntry(*type, kind, enums), kind));
    TypeDocJsonCommandJson enumEntries = TypeDocJsonCommandJson::array();
    for (const EnumRecord& record : enums.Records()) enumEntries.push_back(EnumJson(record));
    TypeDocJsonCommandJson document = TypeDocJsonCommandJson::object();
    document["version"] = std::string(version);
    document["classes"] = std::move(entries);
    document["enums"] = std::move(enumEntries);
    // Without an indent argument dump() puts everything on one line, and line breaks inside texts
    // are escaped, so the one Run appends is the only one. The library throws here if a text is
    // not valid UTF-8.
    return document.dump();
}

std::vector<const TypeInfo*> TypeDocJsonCommand::SortedKind(const ObjectCreator& creator, const TypeInfo& kind) {
    std::vector<const TypeInfo*> types = creator.GetTypesAssignableTo(kind);
    std::erase_if(types, [](const TypeInfo* type) { return !CanBeCreated(*type); });
    // The namespace is worked out once per type and kept beside it, which spares the sort from
    // deriving it again in each comparison.
    std::vector<std::pair<std::string, const TypeInfo*>> keyed;
    for (const TypeInfo* type : types) keyed.emplace_back(CodeModule::NamespaceOf(*type), type);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // The namespace decides first and the name only breaks ties: "B" in namespace "X" comes
        // before "A" in namespace "Y". Types equal in both keep the creator's order, as the sort
        // is stable.
        return std::tie(a.first, a.second->Name()) < std::tie(b.first, b.second->Name());
    });
    types.clear();
    for (const auto& [typeNamespace, type] : keyed) types.push_back(type);
    return types;
}

} // namespace Veltor::Common
