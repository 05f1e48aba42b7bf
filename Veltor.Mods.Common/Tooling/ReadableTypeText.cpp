/*
 * Turns a field's type description, and a value of that type, into text by recursing through the
 * container kinds. ReadableTypeName sends key and element types back through itself, directly or
 * by way of ReducedArguments. ReadableValueText does the same for values and leaves whatever it
 * has no rule for to TypedObjectSaver. Values arrive as untyped pointers and are read through the
 * accessors of the type description, so the two must belong together.
 */
#include "Veltor.Mods.Common/Tooling/ReadableTypeText.h"

#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <array>
#include <typeindex>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

bool IsContainer(ValueKind kind) noexcept {
    return kind == ValueKind::Vector || kind == ValueKind::Optional || kind == ValueKind::Set || kind == ValueKind::Map;
}

std::string_view ContainerBaseName(ValueKind kind) noexcept {
    switch (kind) {
    case ValueKind::Vector: return "List";
    case ValueKind::Optional: return "Optional";
    case ValueKind::Set: return "Set";
    case ValueKind::Map: return "Dictionary";
    default: return "";
    }
}

// The key comes before the element, so a map's joined names read key first, as in "Text, Integer".
// A kind that is no container gives an empty list.
std::vector<const FieldValueType*> TypeArguments(const FieldValueType& type) {
    if (type.Kind == ValueKind::Map) return {type.Key, type.Element};
    if (IsContainer(type.Kind)) return {type.Element};
    return {};
}

// The separator goes before every part but the first: "a" and "b" give "a, b", one part stands
// alone, and no parts give an empty text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += ReadableListSeparator;
        text += parts[i];
    }
    return text;
}

// The readable names of the arguments, joined.
std::string ReducedArguments(const FieldValueType& type) {
    std::vector<std::string> names;
    for (const FieldValueType* argument : TypeArguments(type)) names.push_back(ReadableTypeName(*argument));
    return Joined(names);
}

// Turns a missing key or element description into an exception, where the callers would otherwise
// dereference null.
const FieldValueType& Required(const FieldValueType* type) {
    if (type == nullptr) throw NullReferenceError("A container type without its element type.");
    return *type;
}

// The built-in and engine value types by their readable text.
std::string_view FixedText(const FieldValueType& type) {
    // Kinds of different width share a text: Int8 and Int32 both read "Integer". A kind without a
    // case here goes on to the table below, which matches the C++ type instead.
    switch (type.Kind) {
    case ValueKind::Bool: return "Boolean";
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32: return "Integer";
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32: return "Unsigned integer";
    case ValueKind::Int64: return "Long integer";
    case ValueKind::UInt64: return "Unsigned long integer";
    case ValueKind::Float:
    case ValueKind::Double: return "Real number";
    case ValueKind::String: return "Text";
    case ValueKind::FlagSet: return "Set of flags";
    default: break;
    }
    static const std::array<std::pair<std::type_index, std::string_view>, 8> engineTypes = {{
        {typeid(WorldLength), "Length in world units (1024 per cell)"},
        {typeid(TurnAngle), "Angle (1024 per full turn)"},
        {typeid(Int3Position), "3D world position"},
        {typeid(Int3Offset), "3D world offset"},
        {typeid(PackedCell), "Map cell"},
        {typeid(CellOffset), "Cell offset"},
        {typeid(Int2Pair), "2D integer vector"},
        {typeid(ArgbColor), "Colour (RRGGBB or AARRGGBB)"},
    }};
    for (const auto& [cppType, text] : engineTypes)
        if (cppType == type.CppType) return text;
    // The empty text tells ReadableTypeName to fall back to the type's own name.
    return {};
}

std::string EnumMemberText(const void* value, const FieldValueType& type) {
    // Members are compared by their bits, and the first match wins if two share a value. A number
    // that no member has is still written, through the saver's general text.
    uint64_t bits = type.GetEnumBits(value);
    for (const EnumMember& member : type.EnumMembers)
        if (member.Bits == bits) return std::string(member.Name);
    return TypedObjectSaver::FormatValueAsText(type, value);
}

} // namespace

std::string GenericTypeDisplayName(const FieldValueType& type) {
    if (!IsContainer(type.Kind)) return type.Name;
    // Only the outermost container gets the angle brackets, because the arguments come from
    // ReadableTypeName: a vector of maps from String to Int32 gives "List<Dictionary from Text to
    // Integer>".
    return std::string(ContainerBaseName(type.Kind)) + "<" + ReducedArguments(type) + ">";
}

std::string ReadableTypeName(const FieldValueType& type) {
    switch (type.Kind) {
    case ValueKind::Enum: return type.Name + " (enumeration)";
    case ValueKind::Vector: return "List of " + ReducedArguments(type);
    case ValueKind::Map:
        return "Dictionary from " + ReadableTypeName(Required(type.Key)) + " to " +
               ReadableTypeName(Required(type.Element));
    default: break;
    }
    // The order of the tests matters here: a set, optional or scalar description that has a
    // Pointee reads as a reference, while enumerations, vectors and maps have already returned
    // above. PointeeDescribed may be unset, and then the type's own name stands in.
    if (type.Pointee != nullptr)
        return "Reference to " + (type.PointeeDescribed != nullptr ? type.PointeeDescribed().Name() : type.Name);
    if (type.Kind == ValueKind::Set) return "Set of " + ReadableTypeName(Required(type.Element));
    if (type.Kind == ValueKind::Optional) return ReducedArguments(type) + " (optional)";
    std::string_view fixed = FixedText(type);
    return fixed.empty() ? type.Name : std::string(fixed);
}

std::optional<std::string> ReadableValueText(const void* value, const FieldValueType& type) {
    if (value == nullptr) return std::nullopt;
    // An enumeration without a bit reader skips this rule and ends at the saver's text on the last
    // line.
    if (type.Kind == ValueKind::Enum && type.GetEnumBits != nullptr) return EnumMemberText(value, type);
    if (type.CppType == std::type_index(typeid(ArgbColor))) return static_cast<const ArgbColor*>(value)->ToString();

    // A missing element becomes an empty text and keeps its place in the list: a vector of
    // optional integers holding 1, nothing and 3 gives "1, , 3".
    auto elementText = [](const void* element, const FieldValueType& elementType) {
        return ReadableValueText(element, elementType).value_or(std::string());
    };
    std::vector<std::string> parts;
    switch (type.Kind) {
    case ValueKind::Vector:
        if (type.AtConst == nullptr) break; // a list of flags has its own text form
        for (std::size_t i = 0, n = type.Count(value); i < n; ++i)
            parts.push_back(elementText(type.AtConst(value, i), Required(type.Element)));
        return Joined(parts);
    case ValueKind::Set:
        // Required is evaluated inside the loop, so an empty set gives an empty text without its
        // element description being looked at. The vector and map cases work the same way.
        for (const void* element : type.Elements(value)) parts.push_back(elementText(element, Required(type.Element)));
        return Joined(parts);
    case ValueKind::Map:
        for (const auto& [key, element] : type.Entries(value))
            parts.push_back(elementText(key, Required(type.Key)) + std::string(TypedObjectSaver::KeyValueSeparator) +
                            elementText(element, Required(type.Element)));
        return Joined(parts);
    case ValueKind::Optional:
        // An empty optional gives no value at all, so a caller can tell it from an empty list,
        // which gives an empty text.
        if (!type.HasValue(value)) return std::nullopt;
        return ReadableValueText(type.Get(value), Required(type.Element));
    default: break;
    }
    return TypedObjectSaver::FormatValueAsText(type, value);
}

} // namespace Veltor::Common
