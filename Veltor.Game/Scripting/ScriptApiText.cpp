/*
 * Builds signature text from type descriptions: a type name, the member's name and, for methods,
 * the parameter list with defaults. A text marker on the declaring class takes precedence over the
 * name TypeName works out. Default values go through DefaultText, which adds the script notation
 * (nil, quotes, "?") around the plain text of ValueText.
 */
#include "Veltor.Game/Scripting/ScriptApiText.h"

#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <map>
#include <typeindex>
#include <vector>

namespace Veltor {
namespace {

// Keyed by the C++ type, so only these exact types are renamed; an int16_t, for instance, keeps
// its described name.
const std::map<std::type_index, std::string>& Aliases() {
    static const std::map<std::type_index, std::string> aliases = {
        {typeid(int32_t), "int"}, {typeid(bool), "bool"}, {typeid(std::string), "string"}, {typeid(double), "double"}};
    return aliases;
}

// Falls back to "?" when a default exists but cannot be shown, and to nil when there is no value.
// The box stays a local for the whole call because value is an address obtained from it.
std::string DefaultText(const ParameterInfo& p) {
    const FieldValueType& t = p.ValueType();
    std::any box = p.DefaultValue();
    if (!box.has_value()) return "nil";
    const void* value = t.BoxAddress == nullptr ? nullptr : t.BoxAddress(box);
    if (value == nullptr) return "?";
    const FieldValueType* shown = &t;
    // Unwraps one level so that the element's own rules apply: an optional holding 5 shows as 5,
    // an empty one as nil.
    if (t.Kind == ValueKind::Optional) {
        if (!t.HasValue(value)) return "nil";
        value = t.Get(value);
        shown = t.Element;
    }
    if (shown->Pointee != nullptr) return shown->PointerFromBox(box) == nullptr ? "nil" : "?";
    // Quotes are added here because ValueText returns strings bare.
    if (shown->Kind == ValueKind::String) return fmt::format("\"{}\"", *static_cast<const std::string*>(value));
    std::optional<std::string> text = ScriptApiText::ValueText(*shown, value);
    return text ? *text : "?";
}

} // namespace

// The casts trust the caller: value must be non-null and point to an object of exactly the
// described type.
std::optional<std::string> ScriptApiText::ValueText(const FieldValueType& type, const void* value) {
    switch (type.Kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(value) ? "true" : "false";
    case ValueKind::Int32: return std::to_string(*static_cast<const int32_t*>(value));
    case ValueKind::Int16: return std::to_string(*static_cast<const int16_t*>(value));
    case ValueKind::UInt8: return std::to_string(*static_cast<const uint8_t*>(value));
    case ValueKind::Double: return InvariantText::ToText(*static_cast<const double*>(value));
    case ValueKind::String: return *static_cast<const std::string*>(value);
    // Kinds without a case, Optional among them, depend on the type's own converter.
    default:
        if (type.ToText != nullptr) return type.ToText(value);
        return std::nullopt;
    }
}

// Aliases are tried before the Optional rule, and the recursion applies them to the element too,
// so an optional int32_t becomes "int?".
std::string ScriptApiText::TypeName(const FieldValueType* type) {
    if (type == nullptr) return "void";
    if (auto it = Aliases().find(type->CppType); it != Aliases().end()) return it->second;
    if (type->Kind == ValueKind::Optional) return TypeName(type->Element) + "?";
    return type->Name;
}

namespace {

std::string ParameterText(const std::string& typeText, const ParameterInfo& parameter) {
    std::string text = fmt::format("{} {}", typeText, parameter.Name());
    if (parameter.IsOptional()) text += " = " + DefaultText(parameter);
    return text;
}

// The type text a member's class gives for the member's value, if any.
std::string MarkedTypeText(const TypeInfo& owner, const std::string& member, const FieldValueType* type) {
    // The first marker that names the member wins.
    for (const ScriptTypeTextMarker* m : owner.MarkersOf<ScriptTypeTextMarker>())
        if (m->Member == member) return m->TypeText;
    return ScriptApiText::TypeName(type);
}

} // namespace

std::string ScriptApiText::DescribeParameter(const ParameterInfo& parameter) {
    return ParameterText(TypeName(&parameter.ValueType()), parameter);
}

std::string ScriptApiText::DescribeMember(const MethodInfo& method) {
    std::vector<const ScriptParameterTextMarker*> marked =
        method.DeclaringType().MarkersOf<ScriptParameterTextMarker>();
    std::string parameters;
    for (const ParameterInfo& p : method.Parameters()) {
        if (!parameters.empty()) parameters += ", ";
        std::string typeText = TypeName(&p.ValueType());
        // Parameter markers are matched by method and parameter name, as in "Add.b". Parameter
        // types play no part, so overloads sharing both names share the marker. With several
        // matches, the last one wins.
        std::string fullName = method.Name() + "." + p.Name();
        for (const ScriptParameterTextMarker* m : marked)
            if (m->Parameter == fullName) typeText = m->TypeText;
        parameters += ParameterText(typeText, p);
    }
    return fmt::format("{} {}({})", MarkedTypeText(method.DeclaringType(), method.Name(), method.ReturnType()),
                       method.Name(), parameters);
}

// A read-only property comes out as "int Value { get; }"; the doubled braces are fmt's escape for
// single ones.
std::string ScriptApiText::DescribeMember(const PropertyInfo& property) {
    return fmt::format("{} {} {{ get;{} }}",
                       MarkedTypeText(property.DeclaringType(), property.Name(), &property.ValueType()),
                       property.Name(), property.IsReadOnly() ? "" : " set;");
}

std::string ScriptApiText::DescribeMember(const FieldInfo& field) { return "Unknown " + field.Name(); }

} // namespace Veltor
