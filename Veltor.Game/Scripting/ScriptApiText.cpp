#include "Veltor.Game/Scripting/ScriptApiText.h"

#include "Veltor.Game/Support/InvariantText.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <fmt/format.h>

#include <map>
#include <typeindex>

namespace Veltor {
namespace {

const std::map<std::type_index, std::string>& Aliases() {
    static const std::map<std::type_index, std::string> aliases = {
        {typeid(int32_t), "int"}, {typeid(bool), "bool"}, {typeid(std::string), "string"}, {typeid(double), "double"}};
    return aliases;
}

std::string DefaultText(const ParameterInfo& p) {
    const FieldValueType& t = p.ValueType();
    std::any box = p.DefaultValue();
    if (!box.has_value()) return "nil";
    const void* value = t.BoxAddress == nullptr ? nullptr : t.BoxAddress(box);
    if (value == nullptr) return "?";
    const FieldValueType* shown = &t;
    if (t.Kind == ValueKind::Optional) {
        if (!t.HasValue(value)) return "nil";
        value = t.Get(value);
        shown = t.Element;
    }
    if (shown->Pointee != nullptr) return shown->PointerFromBox(box) == nullptr ? "nil" : "?";
    switch (shown->Kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(value) ? "true" : "false";
    case ValueKind::Int32: return std::to_string(*static_cast<const int32_t*>(value));
    case ValueKind::Int16: return std::to_string(*static_cast<const int16_t*>(value));
    case ValueKind::UInt8: return std::to_string(*static_cast<const uint8_t*>(value));
    case ValueKind::Double: return InvariantText::ToText(*static_cast<const double*>(value));
    case ValueKind::String: return fmt::format("\"{}\"", *static_cast<const std::string*>(value));
    default: return shown->ToText != nullptr ? shown->ToText(value) : "?";
    }
}

} // namespace

std::string ScriptApiText::TypeName(const FieldValueType* type) {
    if (type == nullptr) return "void";
    if (auto it = Aliases().find(type->CppType); it != Aliases().end()) return it->second;
    if (type->Kind == ValueKind::Optional) return TypeName(type->Element) + "?";
    return type->Name;
}

std::string ScriptApiText::DescribeParameter(const ParameterInfo& parameter) {
    std::string text = fmt::format("{} {}", TypeName(&parameter.ValueType()), parameter.Name());
    if (parameter.IsOptional()) text += " = " + DefaultText(parameter);
    return text;
}

std::string ScriptApiText::DescribeMember(const MethodInfo& method) {
    std::string parameters;
    for (const ParameterInfo& p : method.Parameters()) {
        if (!parameters.empty()) parameters += ", ";
        parameters += DescribeParameter(p);
    }
    return fmt::format("{} {}({})", TypeName(method.ReturnType()), method.Name(), parameters);
}

std::string ScriptApiText::DescribeMember(const PropertyInfo& property) {
    return fmt::format("{} {} {{ get;{} }}", TypeName(&property.ValueType()), property.Name(),
                       property.IsReadOnly() ? "" : " set;");
}

std::string ScriptApiText::DescribeMember(const FieldInfo& field) { return "Unknown " + field.Name(); }

} // namespace Veltor
