#pragma once

// The utility's "--script-api-definitions": a definitions file of what map
// scripts can reach, in the annotation syntax that script editors read: the
// init values that entity creation takes, the enumerations they use, every
// global table with its members, and the members that the property groups
// add to an entity and to a participant. Each declaration line follows the
// comment lines of its description and type annotations. The version in the
// title is the content manifest's; the arguments are not read and the
// content is not published.
//
// The init values listed are the registered init classes that are
// documented (DocumentationRecords::IsDocumented) and do not exist only at
// run time (UnsavedInit), each with the single script type of its
// one-value public constructors. Read-only properties of the property
// groups are annotated as fields of the subject before its declaration;
// the other members are declared inside it. A member class carries its
// annotation lines as ScriptAnnotationMarkers.
//
// A member without description, a type without script name or a global
// table without its ScriptGlobalNameMarker ends the run with an
// InvalidOperationError naming the class and the member; the lines written
// before it stay.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TypeInfo;
struct FieldValueType;
} // namespace Veltor

namespace Veltor::Common {

class ScriptApiDefinitionsCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--script-api-definitions";
    // Before the script type of a property, a parameter and a return value.
    static constexpr std::string_view PropertyTypePrefix = "---@type ";
    static constexpr std::string_view ParameterPrefix = "---@param ";
    static constexpr std::string_view ReturnPrefix = "---@return ";
    // Before the text of a ScriptAnnotationMarker.
    static constexpr std::string_view AnnotationPrefix = "---@";
    // Before each declaration inside a table.
    static constexpr std::string_view DeclarationPrefix = "    ";
    static constexpr std::string_view ListSeparator = ", ";
    static constexpr std::string_view DuplicateNote =
        "--- Another property group of this subject has a member of this name too.";
    static constexpr std::string_view BlockEnd = "}";
    // Between the single script types an init value accepts.
    static constexpr std::string_view AlternativesSeparator = " | ";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    static void WriteIntroA(const UtilityContext& output);
    // The value types scripts exchange with the engine: 61 lines.
    static void WriteIntroB(const UtilityContext& output);
    // The init values, in the given order: one field line per class with the
    // script types its one-value constructors take. Gives the enumerations
    // those constructors take, in the order first met, each once.
    static std::vector<const FieldValueType*> WriteInitValueTypes(const UtilityContext& output,
                                                                  std::span<const TypeInfo* const> classes);
    static void WriteEnumerations(const UtilityContext& output, std::span<const FieldValueType* const> enumerations);
    // Each table with its members by name.
    static void WriteGlobalTables(const UtilityContext& output, std::span<const TypeInfo* const> classes);
    // The members of the subject's groups, in group and member order.
    static void WritePropertyGroups(const UtilityContext& output, std::string_view subjectName,
                                    std::span<const TypeInfo* const> groups);
    // A comment line linking the name's section of the script reference.
    static std::string LinkText(std::string_view name);

    // The init classes the document lists, in the creator's order.
    static std::vector<const TypeInfo*> InitValueClasses(const ObjectCreator& creator);
};

} // namespace Veltor::Common
