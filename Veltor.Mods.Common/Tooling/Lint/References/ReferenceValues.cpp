/*
 * Turns one configuration member into a flat list of the names it holds. FieldReferenceValues and
 * PropertyReferenceValues each find the member's value and type description, and both then go
 * through ReferenceValuesOf, which chooses how to read by the type's kind. For kinds with
 * elements, the element type is tested before the value is read, so a member of the wrong type
 * fails even when it is empty.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <any>

namespace Veltor::Common {

namespace {

bool IsText(const FieldValueType* type) noexcept { return type != nullptr && type->Kind == ValueKind::String; }

// The pointer must lead to a std::string, so the type has to be tested first. Names are copied
// out, and repeats are kept.
void AddName(std::vector<std::string>& names, const void* text) {
    const auto& name = *static_cast<const std::string*>(text);
    if (!name.empty()) names.push_back(name);
}

// Being noreturn lets the default case of ReferenceValuesOf end without a return value.
[[noreturn]] void ThrowNotNames(const FieldValueType& type, const std::string& memberName) {
    throw InvalidCastError(fmt::format("The member '{}' holds a {}, not names: names are read from a text, an optional "
                                       "text, a list or set of texts, or a dictionary of texts to texts.",
                                       memberName, type.Name));
}

} // namespace

std::vector<std::string> ReferenceValuesOf(const FieldValueType& type, const void* value, int32_t valueSelection,
                                           const std::string& memberName) {
    std::vector<std::string> names;
    switch (type.Kind) {
    case ValueKind::String: AddName(names, value); return names;
    case ValueKind::Optional:
        if (!IsText(type.Element)) ThrowNotNames(type, memberName);
        if (type.HasValue(value)) AddName(names, type.Get(value));
        return names;
    case ValueKind::Vector:
        if (!IsText(type.Element) || type.AtConst == nullptr) ThrowNotNames(type, memberName);
        for (std::size_t i = 0, n = type.Count(value); i < n; ++i) AddName(names, type.AtConst(value, i));
        return names;
    case ValueKind::Set:
        if (!IsText(type.Element)) ThrowNotNames(type, memberName);
        for (const void* element : type.Elements(value)) AddName(names, element);
        return names;
    // Both sides must be text even when the selection asks for only one. With {a: b, c: d},
    // selection 3 gives a, c, b, d, selection 2 gives b, d, and selection 0 gives no names.
    case ValueKind::Map: {
        if (!IsText(type.Key) || !IsText(type.Element)) ThrowNotNames(type, memberName);
        const auto entries = type.Entries(value);
        if ((valueSelection & ReferenceKeys) != 0)
            for (const auto& entry : entries) AddName(names, entry.first);
        if ((valueSelection & ReferenceValuesOfEntries) != 0)
            for (const auto& entry : entries) AddName(names, entry.second);
        return names;
    }
    default: ThrowNotNames(type, memberName);
    }
}

std::vector<std::string> FieldReferenceValues(const Object& configuration, const FieldInfo& field,
                                              int32_t valueSelection) {
    return ReferenceValuesOf(field.ValueType(), field.Address(configuration), valueSelection, field.Name());
}

std::vector<std::string> PropertyReferenceValues(const Object& configuration, const PropertyInfo& property,
                                                 int32_t valueSelection) {
    const FieldValueType& type = property.ValueType();
    // The property's value is written into a box, and value points into that box. The box must
    // therefore live until ReferenceValuesOf has copied the names.
    std::any box = type.NewBox();
    void* value = type.BoxAddress(box);
    property.GetValue(configuration, value);
    return ReferenceValuesOf(type, value, valueSelection, property.Name());
}

} // namespace Veltor::Common
