/*
 * Builds, for one class, the functions that read its synced fields and getters as text. Fields are
 * read in place at their address in the object, getter results go through a temporary box, and
 * both end in ValueText. Build adds a name along with each accessor, so equal positions in the two
 * lists belong together.
 */
#include "Veltor.Game/Network/Sync/SyncTypeAccessors.h"

#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <any>

namespace Veltor {
namespace {

SyncValueList::Text ValueText(const FieldValueType& type, const void* value) {
    switch (type.Kind) {
    case ValueKind::Bool:
        return *static_cast<const bool*>(value) ? SyncTypeAccessors::TrueWord : SyncTypeAccessors::FalseWord;
    case ValueKind::Optional:
        if (!type.HasValue(value)) return std::nullopt;
        // The recursive call formats the held value by its element type, so an optional holding
        // true reads the same as a plain bool.
        return ValueText(*type.Element, type.Get(value));
    default: return TypedObjectSaver::FormatValueAsText(type, value);
    }
}

} // namespace

SyncTypeAccessors SyncTypeAccessors::Build(const TypeInfo& type) {
    SyncTypeAccessors result;
    auto names = std::make_shared<std::vector<std::string>>();
    for (const FieldInfo* field : type.AllFields()) {
        if (!field->IsSynced()) continue;
        names->push_back(field->Name());
        // The accessor keeps a bare pointer to the field description, which must live as long as
        // the accessors do.
        result.Accessors.emplace_back(
            [field](const Object& object) { return ValueText(field->ValueType(), field->Address(object)); });
    }
    for (const PropertyInfo* property : type.AllProperties()) {
        if (!property->IsSynced()) continue;
        // The getter's result is read into a boxed value of its type.
        if (property->ValueType().NewBox == nullptr)
            throw InvalidOperationError(fmt::format("The synced property {}.{} cannot be read for the sync report: "
                                                    "its type {} cannot be held as a value.",
                                                    property->DeclaringType().Name(), property->Name(),
                                                    property->ValueType().Name));
        names->push_back(property->Name());
        result.Accessors.emplace_back([property](const Object& object) {
            const FieldValueType& valueType = property->ValueType();
            // The box owns the storage that value points into, so it has to stay alive until
            // ValueText has made its text.
            std::any box = valueType.NewBox();
            void* value = valueType.BoxAddress(box);
            property->GetValue(object, value);
            return ValueText(valueType, value);
        });
    }
    result.Names = std::move(names);
    return result;
}

} // namespace Veltor
