/*
 * Prints a Lua definitions file by walking the engine's type descriptions and turning them into
 * annotation lines and empty declarations. Run fixes the order of the sections: two fixed intros,
 * the init values, the enumerations, the global tables, then one block each for entities and
 * participants. The enumerations come out of WriteInitValueTypes, so that step has to run before
 * WriteEnumerations. Global tables and property groups share the small helpers in the detail
 * namespace, which build the type and declaration lines. Nothing is buffered for the whole
 * document: lines go out as they are made.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDefinitionsCommand.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptMemberBinding.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/DocumentVersion.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocHelpers.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocuments.h"
#include "Veltor.Mods.Common/Tooling/DocumentationRecords.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <typeinfo>

namespace Veltor::Common {

namespace ScriptApiDefinitionsDetail {

// The closing ---@meta line tells editors that understand these annotations that the file only
// declares things and is not a script to be run.
constexpr std::string_view DefinitionsIntroA[] = {
    "--- What map scripts can reach: the init values that entity creation takes, the",
    "--- enumerations they use, the global tables, and the members of entities and",
    "--- participants. The engine writes this file from its own classes: change them, not it.",
    "--- The declarations give no values; editors read them to complete names and check calls.",
    "---@meta",
};

// The value types that cross the script boundary, with what scripts read of
// them and the operators they support.
constexpr std::string_view DefinitionsIntroB[] = {
    "--- The values below come from the engine and from the value tables; scripts",
    "--- read their fields and combine them with operators, which make new values.",
    "",
    "---@alias entity simentity",
    "---@alias participant participantobject",
    "",
    "",
    "--- Numbers handed to the engine are whole numbers unless a member says otherwise.",
    "",
    "---@class cell",
    "---@field X integer",
    "---@field Y integer",
    "---@field Layer integer",
    "---@operator add(celloffset): cell",
    "---@operator sub(celloffset): cell",
    "---@operator sub(cell): celloffset",
    "",
    "---@class celloffset",
    "---@field X integer",
    "---@field Y integer",
    "---@field Length integer",
    "---@operator add(celloffset): celloffset",
    "---@operator sub(celloffset): celloffset",
    "---@operator unm: celloffset",
    "",
    "---@class angle",
    "---@field Angle integer",
    "---@operator add(angle): angle",
    "---@operator sub(angle): angle",
    "",
    "---@class position",
    "---@field X integer",
    "---@field Y integer",
    "---@field Z integer",
    "---@operator add(vector): position",
    "---@operator sub(vector): position",
    "---@operator sub(position): vector",
    "",
    "---@class vector",
    "---@field X integer",
    "---@field Y integer",
    "---@field Z integer",
    "---@field Yaw angle",
    "---@operator add(vector): vector",
    "---@operator sub(vector): vector",
    "---@operator mul(integer): vector",
    "---@operator div(integer): vector",
    "---@operator unm: vector",
    "",
    "---@class length",
    "---@field Length integer",
    "---@operator add(length): length",
    "---@operator sub(length): length",
    "---@operator mul(integer): length",
    "---@operator div(integer): length",
    "---@operator unm: length",
    "---@operator lt(length): boolean",
    "---@operator le(length): boolean",
    "",
    "--- Two values of one of these types are equal when their contents are;",
    "--- an entity or a participant is equal only to itself.",
};
// Adding or removing an intro line stops the build until this number is changed; the header quotes
// the same number, so change both together.
static_assert(std::size(DefinitionsIntroB) == 61);

// Inits whose class implements it exist only at run time: scripts never
// hand them over.
bool IsRunTimeOnly(const TypeInfo& type) {
    // The comparison is by address, so it relies on each type having a single TypeInfo object.
    const TypeInfo& unsaved = UnsavedInit::StaticType();
    return std::any_of(type.Interfaces().begin(), type.Interfaces().end(),
                       [&](const TypeAncestor& ancestor) { return ancestor.Type == &unsaved; });
}

// The creation constructor takes the object creator's named arguments,
// which a script never gives; the public ones take the script's value.
bool IsScriptConstructor(const TypeInfo& type, const ConstructorInfo& constructor) {
    // Compares addresses, not signatures: a constructor with the same parameters as the creation
    // constructor still counts as a script one. When the type has no creation constructor the
    // pointer is null and each constructor passes.
    return &constructor != type.CreationConstructor();
}

// Gives the key under which a script sets the init. A name without the suffix comes back
// unchanged, and one that is nothing but the suffix comes back empty.
std::string InitShortName(const std::string& className) {
    constexpr std::string_view suffix = EntityInitValues::InitClassSuffix;
    if (className.ends_with(suffix)) return className.substr(0, className.size() - suffix.size());
    return className;
}

// Writes the member's number with the sign its enumeration gives it. The stored bits are read as
// signed only for the four signed underlying kinds, so 64 set bits print as -1 there and as
// 18446744073709551615 for an unsigned kind. An enumeration without a known underlying type is
// printed as unsigned. The cast does not widen from the smaller kind: a negative Int8 value comes
// out right only if Bits already carries its sign through all 64 bits.
std::string EnumValueText(const FieldValueType& type, const EnumMember& member) {
    const FieldValueType* underlying = type.Element;
    const bool isSigned =
        underlying != nullptr && (underlying->Kind == ValueKind::Int8 || underlying->Kind == ValueKind::Int16 ||
                                  underlying->Kind == ValueKind::Int32 || underlying->Kind == ValueKind::Int64);
    return isSigned ? fmt::format("{}", static_cast<int64_t>(member.Bits)) : fmt::format("{}", member.Bits);
}

std::vector<std::string> AnnotationsOf(const TypeInfo& type, std::string_view member) {
    std::vector<std::string> texts;
    // The markers sit on the class and name their member as text, so renaming a member without its
    // markers silently drops its annotations. Several markers for one member are kept in the order
    // MarkersOf gives them.
    for (const ScriptAnnotationMarker* marker : type.MarkersOf<ScriptAnnotationMarker>())
        if (marker->Member == member) texts.push_back(marker->Text);
    return texts;
}

void WriteAnnotations(const UtilityContext& output, const TypeInfo& type, std::string_view member) {
    for (const std::string& text : AnnotationsOf(type, member))
        output.WriteLine(fmt::format("{}{}", ScriptApiDefinitionsCommand::AnnotationPrefix, text));
}

// The second texts, parameter lines and return line of a method, with its
// annotations before the return line when asked; gives its parameter names.
std::vector<std::string> WriteMethodTypes(const UtilityContext& output, const MethodInfo& method,
                                          bool withAnnotations) {
    const std::string context = ScriptApiDocHelpers::Context(method.DeclaringType(), method.Name());
    std::vector<ScriptTypeTexts> parameters;
    std::vector<std::string> names;
    // The texts of all parameters are gathered before a line is written, because the second texts
    // must stand above the first parameter line. The names are kept in parameter order for the
    // function declaration that the caller builds.
    for (const ParameterInfo& parameter : method.Parameters()) {
        parameters.push_back(ScriptApiDocHelpers::ParameterText(method, parameter, context));
        names.push_back(parameter.Name());
    }
    // Several parameters can bring the same second text; it is written once, where it was first
    // met. Missing and empty texts are left out.
    std::vector<std::string> seconds;
    for (const ScriptTypeTexts& parameter : parameters)
        if (parameter.Second && !parameter.Second->empty() &&
            std::find(seconds.begin(), seconds.end(), *parameter.Second) == seconds.end())
            seconds.push_back(*parameter.Second);
    for (const std::string& second : seconds) output.WriteLine(second);
    for (const ScriptTypeTexts& parameter : parameters)
        output.WriteLine(fmt::format("{}{}", ScriptApiDefinitionsCommand::ParameterPrefix, parameter.Text));
    if (withAnnotations) WriteAnnotations(output, method.DeclaringType(), method.Name());
    // A method without a return type gets no return line. The null takes the place of the
    // parameter, since the text wanted here is that of the return value.
    if (method.ReturnType() != nullptr)
        output.WriteLine(fmt::format("{}{}", ScriptApiDefinitionsCommand::ReturnPrefix,
                                     ScriptApiDocHelpers::ParameterTypeText(method, nullptr, context).Text));
    return names;
}

// Builds a function with an empty body as a table entry. Method Move with the names unit and
// target gives "Move = function(unit, target) end," after the indent; without names the
// parentheses stay empty. The trailing comma is needed because further entries may follow in the
// same Lua table.
std::string MethodDeclaration(const MethodInfo& method, std::span<const std::string> names) {
    return fmt::format("{}{} = function({}) end,", ScriptApiDefinitionsCommand::DeclarationPrefix, method.Name(),
                       fmt::join(names, ScriptApiDefinitionsCommand::ListSeparator));
}

// The value is nil because only the name matters here; the property's type comes from the ---@type
// line written just above.
std::string PropertyDeclaration(const PropertyInfo& property) {
    return fmt::format("{}{} = nil,", ScriptApiDefinitionsCommand::DeclarationPrefix, property.Name());
}

// Gives the bare type, which field lines put after the name and PropertyTypeLine puts after its
// prefix. The context built from class and member is passed along to the lookup.
std::string PropertyTypeText(const PropertyInfo& property) {
    return ScriptApiDocHelpers::MemberTypeText(property,
                                               ScriptApiDocHelpers::Context(property.DeclaringType(), property.Name()));
}

std::string PropertyTypeLine(const PropertyInfo& property) {
    return fmt::format("{}{}", ScriptApiDefinitionsCommand::PropertyTypePrefix, PropertyTypeText(property));
}

// Read-only properties are fields of the subject; what scripts set or
// call is declared inside it.
bool IsFieldProperty(const PropertyInfo& property) { return property.IsReadOnly(); }

// One member gathered from a property group, kept until both passes of WritePropertyGroups have
// seen it. Required holds the component names of the whole group, copied into the entry of each of
// its members.
struct GroupMember {
    const TypeInfo* Group;
    ScriptMemberBinding::Member Member;
    std::vector<std::string> Required;
};

} // namespace ScriptApiDefinitionsDetail

// Arguments of any number and content are accepted, because Run ignores them.
bool ScriptApiDefinitionsCommand::ValidateArguments(std::span<const std::string>) const { return true; }

void ScriptApiDefinitionsCommand::WriteIntroA(const UtilityContext& output) {
    for (std::string_view line : ScriptApiDefinitionsDetail::DefinitionsIntroA) output.WriteLine(line);
}

void ScriptApiDefinitionsCommand::WriteIntroB(const UtilityContext& output) {
    for (std::string_view line : ScriptApiDefinitionsDetail::DefinitionsIntroB) output.WriteLine(line);
}

std::vector<const TypeInfo*> ScriptApiDefinitionsCommand::InitValueClasses(const ObjectCreator& creator) {
    std::vector<const TypeInfo*> classes = creator.GetTypesAssignableTo(EntityInit::StaticType());
    // Filters in place, so the classes that stay keep their relative order, which is also the
    // order of the field lines in the document.
    std::erase_if(classes, [](const TypeInfo* type) {
        return !DocumentationRecords::IsDocumented(*type) || ScriptApiDefinitionsDetail::IsRunTimeOnly(*type);
    });
    return classes;
}

std::vector<const FieldValueType*>
ScriptApiDefinitionsCommand::WriteInitValueTypes(const UtilityContext& output,
                                                 std::span<const TypeInfo* const> classes) {
    output.WriteLine("--- The init values of a new entity, by key: Create takes a table of them.");
    output.WriteLine("---@class initvalues");
    std::vector<const FieldValueType*> enumerations;
    for (const TypeInfo* type : classes) {
        const std::string shortName = ScriptApiDefinitionsDetail::InitShortName(type->Name());
        std::vector<std::string> alternatives;
        for (const ConstructorInfo* constructor : type->Constructors()) {
            // Skipping the creation constructor first keeps its argument type away from the script
            // type lookup below.
            if (!ScriptApiDefinitionsDetail::IsScriptConstructor(*type, *constructor)) continue;
            std::vector<std::string> texts;
            for (const FieldValueType* parameter : constructor->ParameterValueTypes()) {
                texts.push_back(ScriptApiDocHelpers::ParameterTypeText(*parameter, type->Name()).Text);
                // Enumerations are told apart by the address of their description, and a linear
                // search keeps them in the order met, which a set of pointers would lose.
                if (parameter->Kind == ValueKind::Enum &&
                    std::find(enumerations.begin(), enumerations.end(), parameter) == enumerations.end())
                    enumerations.push_back(parameter);
            }
            // Only constructors taking exactly one value fit one table entry.
            if (texts.size() != 1) continue;
            // Two constructors can take different C++ types that read the same in scripts: if both
            // give "integer", it is listed once. With "cell" and "integer" the line ends in "cell
            // | integer".
            if (std::find(alternatives.begin(), alternatives.end(), texts.front()) == alternatives.end())
                alternatives.push_back(texts.front());
        }
        // A class without a one-value script constructor gets no field line, since there would be
        // no type to write after its key.
        if (alternatives.empty()) continue;
        // An entity cannot be made without an owner: only that key is required.
        const bool required = type->Name() == OwnerInit::StaticType().Name();
        output.WriteLine(fmt::format(
            "---@field {}{}{}{}", shortName, required ? std::string_view() : ScriptApiDocHelpers::OptionalMarker,
            ScriptApiDocHelpers::NameTypeSeparator, fmt::join(alternatives, AlternativesSeparator)));
    }
    return enumerations;
}

// Writes each enumeration as a Lua table under its short name, with the ---@enum line directly
// above so that editors tie the two together. A member North with value 0 becomes "North = 0,"
// after the indent. The name comes from ScriptApiDocHelpers::ShortName, and both lines must use
// the same one.
void ScriptApiDefinitionsCommand::WriteEnumerations(const UtilityContext& output,
                                                    std::span<const FieldValueType* const> enumerations) {
    for (const FieldValueType* enumeration : enumerations) {
        const std::string name = ScriptApiDocHelpers::ShortName(*enumeration);
        output.WriteLine(fmt::format("---@enum {}", name));
        output.WriteLine(fmt::format("{} = {{", name));
        for (const EnumMember& member : enumeration->EnumMembers)
            output.WriteLine(fmt::format("    {} = {},", member.Name,
                                         ScriptApiDefinitionsDetail::EnumValueText(*enumeration, member)));
        output.WriteLine(BlockEnd);
        output.WriteLine("");
    }
}

void ScriptApiDefinitionsCommand::WriteGlobalTables(const UtilityContext& output,
                                                    std::span<const TypeInfo* const> classes) {
    for (const TypeInfo* table : classes) {
        // Looked up before anything is written for this table, so a table without its name marker
        // ends the run without leaving a half-written block of its own.
        const std::string tableName = ScriptApiDocuments::TableName(*table);
        output.WriteLine("--- A global table of the map scripts.");
        for (const std::string& text : ScriptApiDefinitionsDetail::AnnotationsOf(*table, "")) {
            output.WriteLine("---");
            output.WriteLine(fmt::format("{}{}", AnnotationPrefix, text));
        }
        output.WriteLine(fmt::format("{} = {{", tableName));
        for (const ScriptMemberBinding::Member& member : ScriptApiDocuments::SortedMembers(*table)) {
            const std::string& name = ScriptApiDocuments::MemberName(member);
            // A table can inherit members, so description and annotations are looked up on the
            // class that declares the member, not on the table. A member holds either a method or
            // a property: when Method is null, Property must be set.
            const TypeInfo& owner =
                member.Method != nullptr ? member.Method->DeclaringType() : member.Property->DeclaringType();
            output.WriteLine("");
            const std::vector<std::string> description = ScriptApiDocHelpers::Description(owner, name);
            // The check comes before the member's type and declaration lines, so an undescribed
            // member never appears as a declaration.
            if (description.empty()) ScriptApiDocHelpers::ThrowUndescribed(owner, name);
            for (const std::string& line : description)
                output.WriteLine(fmt::format("{}{}", ScriptApiDocHelpers::CommentPrefix, line));
            std::string declaration;
            // The two kinds place their annotations differently. For a property they go above the
            // ---@type line; for a method WriteMethodTypes puts them between the parameter lines
            // and the return line, which is why it is called with true.
            if (member.Property != nullptr) {
                ScriptApiDefinitionsDetail::WriteAnnotations(output, owner, name);
                output.WriteLine(ScriptApiDefinitionsDetail::PropertyTypeLine(*member.Property));
                declaration = ScriptApiDefinitionsDetail::PropertyDeclaration(*member.Property);
            } else {
                const std::vector<std::string> names =
                    ScriptApiDefinitionsDetail::WriteMethodTypes(output, *member.Method, true);
                declaration = ScriptApiDefinitionsDetail::MethodDeclaration(*member.Method, names);
            }
            output.WriteLine(declaration);
        }
        output.WriteLine(BlockEnd);
        output.WriteLine("");
    }
}

void ScriptApiDefinitionsCommand::WritePropertyGroups(const UtilityContext& output, std::string_view subjectName,
                                                      std::span<const TypeInfo* const> groups) {
    // Lower-casing has to give the names that the entity and participant aliases of
    // DefinitionsIntroB refer to, simentity and participantobject. Renaming either engine class
    // therefore means changing its alias line too.
    const std::string subject = ToLowerInvariant(subjectName);
    output.WriteLine(fmt::format("---@class {}", subject));

    // Everything is gathered before the first member is written, because the duplicate note must
    // also stand on the first of two equal names. If two groups each have a member Health, its
    // count reaches 2 and both entries get the note.
    std::vector<ScriptApiDefinitionsDetail::GroupMember> members;
    std::map<std::string, int> nameCounts;
    for (const TypeInfo* group : groups) {
        const std::vector<std::string> required = ScriptContext::RequiredComponentNames(*group);
        for (const ScriptMemberBinding::Member& member : ScriptMemberBinding::MembersOf(*group)) {
            members.push_back({group, member, required});
            ++nameCounts[ScriptApiDocuments::MemberName(member)];
        }
    }
    const auto isDuplicate = [&](const std::string& name) { return nameCounts[name] > 1; };

    // First pass: read-only properties only, as ---@field lines. They must follow the ---@class
    // line and come before the table opens, since editors attach a run of annotations to the
    // declaration after it. For the same reason no blank line is written in this pass.
    for (const ScriptApiDefinitionsDetail::GroupMember& entry : members) {
        const PropertyInfo* property = entry.Member.Property;
        if (property == nullptr || !ScriptApiDefinitionsDetail::IsFieldProperty(*property)) continue;
        ScriptApiDocHelpers::WriteMemberComments(output, property->DeclaringType(), property->Name(), entry.Required,
                                                 0);
        if (isDuplicate(property->Name())) output.WriteLine(DuplicateNote);
        output.WriteLine(
            fmt::format("---@field {} {}", property->Name(), ScriptApiDefinitionsDetail::PropertyTypeText(*property)));
    }

    // Local, so that the table only carries the class's members for editors and adds no global
    // name that scripts could take for a real one.
    output.WriteLine(fmt::format("local {} = {{", subject));
    // Second pass over the same list: properties that scripts can set, and methods. The read-only
    // ones are skipped here by the same test that picked them above, so each member is written
    // exactly once.
    for (const ScriptApiDefinitionsDetail::GroupMember& entry : members) {
        if (const PropertyInfo* property = entry.Member.Property) {
            if (ScriptApiDefinitionsDetail::IsFieldProperty(*property)) continue;
            output.WriteLine("");
            ScriptApiDocHelpers::WriteMemberComments(output, property->DeclaringType(), property->Name(),
                                                     entry.Required, 1);
            if (isDuplicate(property->Name())) output.WriteLine(DuplicateNote);
            output.WriteLine(ScriptApiDefinitionsDetail::PropertyTypeLine(*property));
            output.WriteLine(ScriptApiDefinitionsDetail::PropertyDeclaration(*property));
            continue;
        }
        const MethodInfo& method = *entry.Member.Method;
        output.WriteLine("");
        ScriptApiDocHelpers::WriteMemberComments(output, method.DeclaringType(), method.Name(), entry.Required, 1);
        ScriptApiDefinitionsDetail::WriteAnnotations(output, method.DeclaringType(), method.Name());
        // Passes false because the annotations were written just above; true would print them
        // twice. Here they stand before the parameter lines, unlike in the global tables.
        const std::vector<std::string> names = ScriptApiDefinitionsDetail::WriteMethodTypes(output, method, false);
        if (isDuplicate(method.Name())) output.WriteLine(DuplicateNote);
        output.WriteLine(ScriptApiDefinitionsDetail::MethodDeclaration(method, names));
    }
    output.WriteLine(BlockEnd);
    output.WriteLine("");
}

// The anchor is lower-cased because Markdown renderers commonly make heading anchors that way:
// Camera links to the anchor camera, while the visible text keeps its capital.
std::string ScriptApiDefinitionsCommand::LinkText(std::string_view name) {
    return fmt::format("--- [{}](ScriptApiReference.md#{}) in the reference", name, ToLowerInvariant(name));
}

int ScriptApiDefinitionsCommand::Run(UtilityContext& context, std::span<const std::string>) {
    // The empty argument list makes DocumentVersion go straight to the manifest, whatever the user
    // typed. It is evaluated before the line is written, so content without a manifest fails with
    // no output at all.
    context.WriteLine(fmt::format("--- Map script definitions for version {}.", DocumentVersion(context, {})));
    context.WriteLine("--- Written by the utility's " + std::string(CommandName) + " command.");
    context.WriteLine("--- Lines that begin with --- are annotations for editors.");
    context.WriteLine("");
    WriteIntroA(context);
    context.WriteLine("");
    context.WriteLine("");
    WriteIntroB(context);
    context.WriteLine("");
    context.WriteLine("");

    const ObjectCreator& creator = context.Creator();
    const std::vector<const TypeInfo*> inits = InitValueClasses(creator);
    // The field lines are written by this call; its result is only the list of enumerations they
    // refer to, which WriteEnumerations then defines.
    const std::vector<const FieldValueType*> enumerations = WriteInitValueTypes(context, inits);
    context.WriteLine("");
    context.WriteLine("");
    WriteEnumerations(context, enumerations);
    context.WriteLine("");
    context.WriteLine("");

    WriteGlobalTables(context, ScriptApiDocuments::GlobalTableClasses(creator));
    // Entities and participants go through the same code and differ only in the subject name and
    // in the base class whose derived groups are listed.
    WritePropertyGroups(context, Veltor::Detail::DemangledName(typeid(SimEntity)),
                        creator.GetTypesAssignableTo(EntityScriptProperties::StaticType()));
    WritePropertyGroups(context, Veltor::Detail::DemangledName(typeid(ParticipantObject)),
                        creator.GetTypesAssignableTo(ParticipantScriptProperties::StaticType()));
    // Reached only when each section was written; failures leave Run as exceptions, not as another
    // exit code.
    return 0;
}

} // namespace Veltor::Common
