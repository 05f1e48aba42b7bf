#pragma once

// A marker for fields that name state flags, which the rules grant or test
// by name (TypeInfo's FieldMarker<StateFlagNameField>()): a text, or the
// texts of a list, a set, an optional or a map's values. Loading refuses a
// name that holds '-': a condition reads it as a minus between two names,
// so no condition could ever test such a flag, and nothing would say so.

#include <string_view>

namespace Veltor {

struct FieldValueType;

struct StateFlagNameField {};

// ContentError naming the key and the first name in the value that holds
// '-'; InvalidOperationError for a value that holds no texts.
void RefuseDashedFlagNames(const FieldValueType& type, const void* value, std::string_view key);

} // namespace Veltor
