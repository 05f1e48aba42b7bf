#pragma once

// The parse functions behind TypedObjectLoader's tables, one per value type
// or generic family, and the conversions for the types the tables do not
// list. Each follows the FieldParser contract: the result is complete before
// anything is stored, so a failing conversion leaves the target as it was.

#include "Veltor.Game/DataTree/FieldParseRequest.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string_view>
#include <typeindex>

namespace Veltor {

class FieldValueParsers {
public:
    static void FillTypeParsers(OrderedMap<std::type_index, FieldParser>& table);
    static void FillGenericParsers(OrderedMap<ValueKind, FieldParser>& table);

    // Every enumeration: comma-separated member names, letter case ignored.
    static void ParseEnum(const FieldParseRequest& request, void* value);
    // Vectors without an entry of their own: the comma-separated pieces,
    // trimmed, each converted as the element type; empty pieces are dropped
    // unless the field carries AllowEmptyEntries.
    static void ParseArray(const FieldParseRequest& request, void* value);
    // The type's own Parse, the strict readers of the integer and double
    // types the tables leave out, or else UnknownFieldAction.
    static void ParseWithOwnConversion(const FieldParseRequest& request, void* value);

    // Hands the request to InvalidValueAction and stores what it gives.
    static void ReportInvalid(const FieldParseRequest& request, void* value);

    // The name under which an optional's inner value reports failures.
    static constexpr std::string_view OptionalValueName = "optional value";
    // What UnknownFieldAction receives before the text of a value that has
    // no conversion.
    static constexpr std::string_view NoConversionPrefix = "value ";
};

} // namespace Veltor
