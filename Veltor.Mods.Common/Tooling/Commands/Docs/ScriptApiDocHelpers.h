#pragma once

// The texts that the definitions of the script interface print for the
// types and members of the script binding classes: the script name of an
// engine type, the text of a parameter, and the comment lines that describe
// a member.
//
// A member's description is the FieldDocumentationText markers its class
// carries for it (one per line); ScriptDeprecatedMarker marks it deprecated;
// ScriptTypeTextMarker and ScriptParameterTextMarker replace the type text
// derived from its engine type.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class MethodInfo;
class ParameterInfo;
class PropertyInfo;
class TypeInfo;
struct FieldValueType;
} // namespace Veltor

namespace Veltor::Common {

class UtilityContext;

// A type text and the declaration some parameters add before their method.
struct ScriptTypeTexts {
    std::string Text;
    std::optional<std::string> Second;
};

class ScriptApiDocHelpers {
public:
    // After a type or parameter name that may be nil.
    static constexpr std::string_view OptionalMarker = "?";
    // Between a name and its type.
    static constexpr std::string_view NameTypeSeparator = ": ";
    // After the script name of an array's element.
    static constexpr std::string_view ArraySuffix = "[]";
    // Before each line of a member's description.
    static constexpr std::string_view CommentPrefix = "--- ";
    static constexpr std::string_view DeprecatedLine = "---@deprecated";

    // The engine value types scripts exchange, by their short names, with
    // the script type each stands for; the first three are all integers.
    // Enumerations are named after themselves instead.
    static std::span<const std::pair<std::string_view, std::string_view>> ScriptTypeNameTable();

    // A type's short name: without namespace, and for a pointer the class it
    // points to.
    static std::string ShortName(const FieldValueType& type);
    // "<class>.<member>": names the member being documented in errors.
    static std::string Context(const TypeInfo& declaringType, std::string_view member);

    // The table's script name; for an optional of a listed type that name
    // and OptionalMarker; for an enumeration its own short name.
    // InvalidOperationError naming the type and the context otherwise.
    static std::string ScriptTypeName(const FieldValueType& type, std::string_view context);
    // For an array its element's script name and ArraySuffix, else the
    // script name.
    static std::string ScriptTypeText(const FieldValueType& type, std::string_view context);
    // The ScriptTypeTextMarker of the property when it has one.
    static std::string MemberTypeText(const PropertyInfo& property, std::string_view context);
    // The type text of one parameter of the method, or of its return value
    // when `parameter` is null ("nil" for none): the marker's texts when the
    // class marks it.
    static ScriptTypeTexts ParameterTypeText(const MethodInfo& method, const ParameterInfo* parameter,
                                             std::string_view context);
    // The type text of a constructor parameter of the type (constructors
    // carry no type-text markers).
    static ScriptTypeTexts ParameterTypeText(const FieldValueType& type, std::string_view context);
    // "name: type", "name?: type" for an optional parameter; the second text
    // as ParameterTypeText gives it.
    static ScriptTypeTexts ParameterText(const MethodInfo& method, const ParameterInfo& parameter,
                                         std::string_view context);

    // The lines of the member's description, empty when it has none.
    static std::vector<std::string> Description(const TypeInfo& declaringType, std::string_view member);
    static bool HasDescription(const TypeInfo& declaringType, std::string_view member);
    static bool IsDeprecated(const TypeInfo& declaringType, std::string_view member);
    // InvalidOperationError naming the class and the member.
    [[noreturn]] static void ThrowUndescribed(const TypeInfo& declaringType, std::string_view member);

    // Writes the member's description lines, the deprecation line and the
    // line naming the components its group requires of its subject (none
    // for an empty list), each indented by four spaces per level.
    // InvalidOperationError, before anything is written, for a member
    // without description.
    static void WriteMemberComments(const UtilityContext& output, const TypeInfo& declaringType,
                                    std::string_view member, std::span<const std::string> requiredClasses, int level);
    // "Requires the component: A" or "Requires the components: A, B".
    static std::string RequirementText(std::span<const std::string> requiredClasses);
};

} // namespace Veltor::Common
