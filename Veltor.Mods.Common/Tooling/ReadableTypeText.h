#pragma once

// Types and values of configuration fields as a rules author reads them, for
// the field tables the documentation tools print: "List of Integer",
// "Dictionary from Text to Real number", "Colour (RRGGBB or AARRGGBB)"
// instead of the types' own names. Every joined list uses ", ".

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

inline constexpr std::string_view ReadableListSeparator = ", ";

// A container type as its base name and its arguments' readable names
// ("Dictionary<Text, Integer>"); any other type as its own name.
std::string GenericTypeDisplayName(const FieldValueType& type);

// The first rule that fits: an enumeration, a list, a dictionary, a
// reference, a set, an optional value, one of the engine's value types, and
// otherwise the type's own name.
std::string ReadableTypeName(const FieldValueType& type);

// The value (of the type, or null) as rules text: an enumeration member's
// name, a colour's hex form, the elements of a container joined, or the
// value's text; none for no value (null, or an empty optional).
std::optional<std::string> ReadableValueText(const void* value, const FieldValueType& type);

template <class T>
std::optional<std::string> ReadableValueText(const T& value) {
    return ReadableValueText(&value, FieldValueTypeOf<T>());
}

} // namespace Veltor::Common
