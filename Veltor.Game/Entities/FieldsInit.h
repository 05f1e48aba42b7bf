#pragma once

// An init whose content is the fields its derived class describes: read
// from the node's child entries by field name and written back the same way
// (the typed loader and saver).

#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <any>
#include <string>
#include <vector>

namespace Veltor {

class ComponentConfig;
class FieldInfo;

class FieldsInit : public EntityInit {
public:
    // Field name -> a copy of the field's value.
    using FieldValues = OrderedMap<std::string, std::any>;

    void Initialize(const TextNode& node) override;
    // The saver's node of the described fields.
    TextNode Save() const override;

    // Every described field of the run-time class (its own first, then
    // those of each base) that saving takes part in, keyed by the field's
    // own name even when it is written under another key.
    FieldValues GetFieldValues() const;
    // The fields those two take part in, in the same order: the names and
    // value types a filled dictionary may hold.
    std::vector<const FieldInfo*> EntryFields() const;
    // Sets each of those fields that the dictionary has a value for; the
    // others stay. InvalidCastError, naming the field, for a value of
    // another type (fields before it are already set).
    void ApplyFieldValues(const FieldValues& values);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    FieldsInit() = default;
    // For the configuration's instance name.
    explicit FieldsInit(const ComponentConfig& config);
};

} // namespace Veltor
