/*
 * Turns reflected types, methods and properties into the pieces of text that script documentation
 * is built from. Type text is found in layers: markers on the declaring class come first, then
 * ScriptTypeText unwraps an array, and ScriptTypeName settles on a table name, an optional or an
 * enumeration, or throws. Member comments take another path, from the documentation markers of the
 * class to indented lines on the output. Apart from one constant table no state is kept between
 * calls, so the functions can be called in any order.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocHelpers.h"

#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>

namespace Veltor::Common {

namespace {

using ScriptTypeNameEntry = std::pair<std::string_view, std::string_view>;

// The table is built on the first call and lives until the program ends, so spans and pointers
// into it stay valid. The array size has to match the entries: one too small does not compile, and
// one too large leaves pairs of empty views at the end, which an empty short name would match.
const std::array<ScriptTypeNameEntry, 15>& ScriptTypeNames() {
    static const std::array<ScriptTypeNameEntry, 15> table = {{
        {"Int32", "integer"},
        {"Int16", "integer"},
        {"Byte", "integer"},
        {"Int64", "number"},
        {"Double", "number"},
        {"Boolean", "boolean"},
        {"String", "string"},
        {"ScriptValue", "any"},
        {"SimEntity", "entity"},
        {"ParticipantObject", "participant"},
        {"PackedCell", "cell"},
        {"CellOffset", "celloffset"},
        {"Int3Position", "position"},
        {"TurnAngle", "angle"},
        {"WorldLength", "length"},
    }};
    return table;
}

// Compares exactly, including case, and returns a pointer into the static table. Null means the
// name is not listed, which ScriptTypeName takes as the cue to try its next rule.
const std::string_view* FindScriptTypeName(std::string_view shortName) {
    for (const ScriptTypeNameEntry& entry : ScriptTypeNames())
        if (entry.first == shortName) return &entry.second;
    return nullptr;
}

} // namespace

std::span<const std::pair<std::string_view, std::string_view>> ScriptApiDocHelpers::ScriptTypeNameTable() {
    return ScriptTypeNames();
}

std::string ScriptApiDocHelpers::ShortName(const FieldValueType& type) {
    std::string name = type.Name;
    // Only pointer types are trimmed; for other types the name is returned unchanged.
    if (type.Pointee == nullptr) return name;
    while (!name.empty() && (name.back() == '*' || name.back() == ' ')) name.pop_back();
    // Stars and blanks have to go first, because the const suffix is at the end only once they are
    // gone. "SimEntity const*" becomes "SimEntity const" and then "SimEntity"; "const SimEntity*"
    // loses its star and then its prefix.
    constexpr std::string_view constSuffix = " const";
    if (name.ends_with(constSuffix)) name.resize(name.size() - constSuffix.size());
    constexpr std::string_view constPrefix = "const ";
    if (name.starts_with(constPrefix)) name.erase(0, constPrefix.size());
    return name;
}

std::string ScriptApiDocHelpers::Context(const TypeInfo& declaringType, std::string_view member) {
    return fmt::format("{}.{}", declaringType.Name(), member);
}

std::string ScriptApiDocHelpers::ScriptTypeName(const FieldValueType& type, std::string_view context) {
    const std::string shortName = ShortName(type);
    if (const std::string_view* name = FindScriptTypeName(shortName)) return std::string(*name);
    // An optional is looked up by its element, so an optional Int32 gives "integer?". Only a
    // listed element counts: an optional of an enumeration goes on to the throw, as its own kind
    // is Optional and not Enum.
    if (type.Kind == ValueKind::Optional && type.Element != nullptr)
        if (const std::string_view* name = FindScriptTypeName(ShortName(*type.Element)))
            return std::string(*name) + std::string(OptionalMarker);
    if (type.Kind == ValueKind::Enum) return shortName;
    throw InvalidOperationError(fmt::format("The type {} of {} has no script type name: add it to the {} or give "
                                            "the member a {}.",
                                            shortName, context, "ScriptTypeNameTable", "ScriptTypeTextMarker"));
}

std::string ScriptApiDocHelpers::ScriptTypeText(const FieldValueType& type, std::string_view context) {
    // One array level is unwrapped and the element goes straight to ScriptTypeName. A vector of
    // Int32 gives "integer[]", and a vector of optional Int32 gives "integer?[]".
    if (type.Kind == ValueKind::Vector && type.Element != nullptr)
        return ScriptTypeName(*type.Element, context) + std::string(ArraySuffix);
    return ScriptTypeName(type, context);
}

std::string ScriptApiDocHelpers::MemberTypeText(const PropertyInfo& property, std::string_view context) {
    // The marker is checked before the type is derived, so a marked property does not reach the
    // throw in ScriptTypeName even if its type is unlisted. The first marker with the property's
    // name wins.
    for (const ScriptTypeTextMarker* marker : property.DeclaringType().MarkersOf<ScriptTypeTextMarker>())
        if (marker->Member == property.Name()) return marker->TypeText;
    return ScriptTypeText(property.ValueType(), context);
}

ScriptTypeTexts ScriptApiDocHelpers::ParameterTypeText(const MethodInfo& method, const ParameterInfo* parameter,
                                                       std::string_view context) {
    const TypeInfo& owner = method.DeclaringType();
    if (parameter == nullptr) {
        // Checked before "nil" is chosen, so a marker also wins for a method that returns nothing.
        // The match is by name alone: methods of one class that share a name share this text.
        for (const ScriptTypeTextMarker* marker : owner.MarkersOf<ScriptTypeTextMarker>())
            if (marker->Member == method.Name()) return {marker->TypeText, std::nullopt};
        if (method.ReturnType() == nullptr) return {"nil", std::nullopt};
        return {ScriptTypeText(*method.ReturnType(), context), std::nullopt};
    }
    // Parameter markers are keyed by method and parameter together: the parameter amount of a
    // method Pay is matched as "Pay.amount".
    const std::string fullName = method.Name() + "." + parameter->Name();
    for (const ScriptParameterTextMarker* marker : owner.MarkersOf<ScriptParameterTextMarker>())
        if (marker->Parameter == fullName)
            return {marker->TypeText,
                    marker->SecondText.empty() ? std::nullopt : std::optional<std::string>(marker->SecondText)};
    return {ScriptTypeText(parameter->ValueType(), context), std::nullopt};
}

ScriptTypeTexts ScriptApiDocHelpers::ParameterTypeText(const FieldValueType& type, std::string_view context) {
    return {ScriptTypeText(type, context), std::nullopt};
}

ScriptTypeTexts ScriptApiDocHelpers::ParameterText(const MethodInfo& method, const ParameterInfo& parameter,
                                                   std::string_view context) {
    ScriptTypeTexts type = ParameterTypeText(method, &parameter, context);
    std::string text = parameter.Name();
    // This mark comes from the parameter and is independent of one in the type text. An optional
    // parameter count of type Int32 gives "count?: integer"; if its type is an optional Int32 too,
    // it gives "count?: integer?".
    if (parameter.IsOptional()) text += OptionalMarker;
    text += NameTypeSeparator;
    text += type.Text;
    return {std::move(text), std::move(type.Second)};
}

std::vector<std::string> ScriptApiDocHelpers::Description(const TypeInfo& declaringType, std::string_view member) {
    std::vector<std::string> lines;
    // The lines keep the order in which MarkersOf yields the markers.
    for (const FieldDocumentationText* marker : declaringType.MarkersOf<FieldDocumentationText>())
        if (marker->Field == member) lines.push_back(marker->Text);
    return lines;
}

bool ScriptApiDocHelpers::HasDescription(const TypeInfo& declaringType, std::string_view member) {
    for (const FieldDocumentationText* marker : declaringType.MarkersOf<FieldDocumentationText>())
        if (marker->Field == member) return true;
    return false;
}

bool ScriptApiDocHelpers::IsDeprecated(const TypeInfo& declaringType, std::string_view member) {
    for (const ScriptDeprecatedMarker* marker : declaringType.MarkersOf<ScriptDeprecatedMarker>())
        if (marker->Member == member) return true;
    return false;
}

void ScriptApiDocHelpers::ThrowUndescribed(const TypeInfo& declaringType, std::string_view member) {
    throw InvalidOperationError(fmt::format("Undescribed: {}.{}", declaringType.Name(), member));
}

std::string ScriptApiDocHelpers::RequirementText(std::span<const std::string> requiredClasses) {
    // Any number but one takes the plural, and an empty list would leave nothing after the colon,
    // so callers test for an empty list first.
    return fmt::format("Requires the {}: {}", requiredClasses.size() == 1 ? "component" : "components",
                       fmt::join(requiredClasses, ", "));
}

void ScriptApiDocHelpers::WriteMemberComments(const UtilityContext& output, const TypeInfo& declaringType,
                                              std::string_view member, std::span<const std::string> requiredClasses,
                                              int level) {
    const std::vector<std::string> lines = Description(declaringType, member);
    if (lines.empty()) ThrowUndescribed(declaringType, member);
    // A negative level counts as zero; without that, the cast to an unsigned size would ask for a
    // huge string. Level 2 gives eight blanks.
    const std::string indent(static_cast<std::size_t>(level < 0 ? 0 : level) * 4, ' ');
    for (const std::string& line : lines) output.WriteLine(fmt::format("{}{}{}", indent, CommentPrefix, line));
    if (IsDeprecated(declaringType, member)) output.WriteLine(fmt::format("{}{}", indent, DeprecatedLine));
    if (!requiredClasses.empty())
        output.WriteLine(fmt::format("{}{}{}", indent, CommentPrefix, RequirementText(requiredClasses)));
}

} // namespace Veltor::Common
