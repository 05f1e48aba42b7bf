/*
 * Walks a field's value by its type description down to the texts it holds and throws for one with
 * a '-'. The walk recurses through containers, so a list of optional texts is checked too.
 */
#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <fmt/format.h>

#include <string>

namespace Veltor {

namespace {

// `type` narrows with each level, while `declared` stays the whole field's type for the error
// message.
void Check(const FieldValueType& type, const void* value, std::string_view key, const FieldValueType& declared) {
    switch (type.Kind) {
    case ValueKind::String: {
        const std::string& name = *static_cast<const std::string*>(value);
        if (name.find('-') != std::string::npos)
            throw ContentError(fmt::format("The flag name '{}' of '{}' holds '-', which a condition reads as a "
                                           "minus: no condition could ever test this flag. Use '_' or '.' instead.",
                                           name, key));
        return;
    }
    case ValueKind::Optional:
        // An optional without a value names no flag and passes.
        if (type.HasValue(value)) Check(*type.Element, type.Get(value), key, declared);
        return;
    case ValueKind::Vector:
        // A vector type without AtConst cannot be read element by element here, so it leaves the
        // switch for the error below.
        if (type.AtConst != nullptr) {
            for (std::size_t i = 0, count = type.Count(value); i < count; ++i)
                Check(*type.Element, type.AtConst(value, i), key, declared);
            return;
        }
        break;
    case ValueKind::Set:
        for (const void* element : type.Elements(value)) Check(*type.Element, element, key, declared);
        return;
    case ValueKind::Map:
        for (const auto& [entryKey, element] : type.Entries(value)) Check(*type.Element, element, key, declared);
        return;
    default: break;
    }
    throw InvalidOperationError(
        fmt::format("The field '{}' is marked as naming state flags, but it holds {}.", key, declared.Name));
}

} // namespace

void RefuseDashedFlagNames(const FieldValueType& type, const void* value, std::string_view key) {
    Check(type, value, key, type);
}

} // namespace Veltor
