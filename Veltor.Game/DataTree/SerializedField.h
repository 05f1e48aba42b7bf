#pragma once

// One row of a class's field table, the list of its fields that loading and
// saving use, built once per class from its TypeInfo.

#include "Veltor.Game/DataTree/FieldOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace Veltor {

class FieldInfo;
class StaticLoaderInfo;
class TextNode;
class TypeInfo;

// Converts the whole node being loaded into the field at `value`.
using FieldLoader = std::function<void(const TextNode& node, void* value)>;

struct SerializedField {
    const FieldInfo* Field = nullptr;
    // The field's declared options, or FieldOptions::Default(); never null.
    FieldOptions::Ptr Options;
    // The options' key name when it is given and not empty, else the
    // field's name.
    std::string KeyName;
    // The custom loader, or for a field that takes the node's own value the
    // conversion of that; empty for every other field.
    FieldLoader Loader;
};

// Every field of the class, its own first and then those of each base
// (TypeInfo::AllFields), that takes part in loading. InvalidOperationError
// for a loader name the class does not declare, or a loader whose value
// type is not the field's.
std::vector<SerializedField> BuildFieldTable(const TypeInfo& type);

// The static loader the options name, searched in the class and its bases;
// null when the options name none. InvalidOperationError when the class has
// no loader of that name.
const StaticLoaderInfo* FindCustomLoader(const FieldOptions& options, const TypeInfo& ownerType);

} // namespace Veltor
