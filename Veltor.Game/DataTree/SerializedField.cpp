/*
 * Builds the table of a type's serialized fields, pairing each with its key and the function that
 * loads it. The loaders hold raw pointers to the type's field and loader data, which must outlive
 * the table.
 */
#include "Veltor.Game/DataTree/SerializedField.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

const StaticLoaderInfo* FindCustomLoader(const FieldOptions& options, const TypeInfo& ownerType) {
    // Null means that no loader was named; a name the type does not declare throws instead.
    if (!options.LoaderName || options.LoaderName->empty()) return nullptr;
    const StaticLoaderInfo* loader = ownerType.FindLoader(*options.LoaderName);
    if (loader == nullptr)
        throw InvalidOperationError(fmt::format("{} does not declare a static loader named '{}' for its fields.",
                                                ownerType.Name(), *options.LoaderName));
    return loader;
}

std::vector<SerializedField> BuildFieldTable(const TypeInfo& type) {
    std::vector<SerializedField> table;
    for (const FieldInfo* field : type.AllFields()) {
        FieldOptions::Ptr options = field->Options() ? field->Options() : FieldOptions::Default();
        if (!options->Serialize) continue;
        std::string key = options->KeyName && !options->KeyName->empty() ? *options->KeyName : field->Name();

        FieldLoader loader;
        // A custom loader takes precedence over FromNodeValue. With neither, the loader stays an
        // empty function, which must not be called.
        if (const StaticLoaderInfo* custom = FindCustomLoader(*options, type)) {
            // Invoke writes through an untyped pointer, so a loader of another type must be
            // refused here, before any value is loaded.
            if (custom->ValueType().CppType != field->ValueType().CppType)
                throw InvalidOperationError(fmt::format("The loader '{}' of {} gives {}, but field '{}' holds {}.",
                                                        custom->Name(), type.Name(), custom->ValueType().Name,
                                                        field->Name(), field->ValueType().Name));
            loader = [custom](const TextNode& node, void* value) { custom->Invoke(node, value); };
        } else if (options->FromNodeValue) {
            // The key is captured by copy, since the original is moved into the table below.
            loader = [key, field](const TextNode& node, void* value) {
                TypedObjectLoader::LoadFieldValue(value, key, field->ValueType(), &node, field);
            };
        }
        table.push_back({field, std::move(options), std::move(key), std::move(loader)});
    }
    return table;
}

} // namespace Veltor
