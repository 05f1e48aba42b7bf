/*
 * Moves the described fields of an init between the live object, a text node and a dictionary of
 * boxed values. The text route goes through the typed loader and saver, while the boxed route
 * walks the field list here. Reading, listing and applying boxed values all start from
 * SavedFields, so they agree on which fields take part and in what order. Type() is virtual, so
 * the run-time class decides the fields.
 */
#include "Veltor.Game/Entities/FieldsInit.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor {

namespace {

// The fields whose options let saving write them (the defaults do).
std::vector<const FieldInfo*> SavedFields(const TypeInfo& type) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo* field : type.AllFields()) {
        const FieldOptions& options = field->Options() ? *field->Options() : *FieldOptions::Default();
        if (options.Serialize) fields.push_back(field);
    }
    return fields;
}

[[noreturn]] void ThrowNotCopyable(const FieldInfo& field) {
    throw NotSupportedError(
        fmt::format("Field '{}' of type '{}' cannot be copied as a value.", field.Name(), field.ValueType().Name));
}

} // namespace

FieldsInit::FieldsInit(const ComponentConfig& config) : EntityInit(config.InstanceName) {}

const TypeInfo& FieldsInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FieldsInit>("FieldsInit").Base<EntityInit>();
    return info;
}

void FieldsInit::Initialize(const TextNode& node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

TextNode FieldsInit::Save() const { return TypedObjectSaver::SaveObjectNode(*this, false); }

FieldsInit::FieldValues FieldsInit::GetFieldValues() const {
    FieldValues values;
    for (const FieldInfo* field : SavedFields(Type())) {
        // A value type without a copy function ends the whole read with an error, rather than
        // leaving that field out of the result.
        if (field->ValueType().CopyToBox == nullptr) ThrowNotCopyable(*field);
        values.Set(field->Name(), field->ValueType().CopyToBox(field->Address(static_cast<const Object&>(*this))));
    }
    return values;
}

std::vector<const FieldInfo*> FieldsInit::EntryFields() const { return SavedFields(Type()); }

void FieldsInit::ApplyFieldValues(const FieldValues& values) {
    for (const FieldInfo* field : SavedFields(Type())) {
        // The lookup runs from fields to values, so a name in the dictionary that matches no saved
        // field is passed over without an error.
        const std::any* value = values.Find(field->Name());
        if (value == nullptr) continue;
        if (field->ValueType().TakeFromBox == nullptr) ThrowNotCopyable(*field);
        // TakeFromBox gets a box of its own, so the caller's dictionary keeps its value and can be
        // applied to further inits.
        std::any copy = *value;
        if (!field->ValueType().TakeFromBox(field->Address(static_cast<Object&>(*this)), copy))
            throw InvalidCastError(fmt::format("Field '{}' of '{}' takes a {}, not a value of another type.",
                                               field->Name(), Type().Name(), field->ValueType().Name));
    }
}

} // namespace Veltor
