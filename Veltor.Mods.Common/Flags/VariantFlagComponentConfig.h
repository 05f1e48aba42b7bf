#pragma once

// Gives an entity one named variant at a time (a short text) and, while a
// variant is current, the state flag that Flags maps it to. The keys of
// Flags are the variants the component accepts. A variant listed in
// Conditions may be applied only while its flag expression holds, and it
// may then replace the current one; any other variant only when nothing is
// current. The map editor offers the variants that Labels names as a
// drop-down (none when Labels is empty).

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Data/EditorTextDropDownOption.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class VariantFlagComponentConfig : public ComponentConfig, public EditorOptionProvider {
public:
    static constexpr const char* EditorLabel = "Variant";
    static constexpr const char* DefaultNoneLabel = "None";

    // Variant -> name of the flag held while it is current.
    OrderedMap<std::string, std::string> Flags;
    // Variant -> the condition under which it may be applied.
    OrderedMap<std::string, std::shared_ptr<const FlagExpression>> Conditions;
    // Variant -> its name in the editor drop-down.
    OrderedMap<std::string, std::string> Labels;
    // The drop-down's name for "no variant".
    std::string NoneLabel = DefaultNoneLabel;
    int32_t EditorOrder = 5;
    // Added to the entity's cell to give the cell a plug placement must aim
    // at to choose this entity as its host.
    CellOffset PlugCellOffset{0, 0};

    // The flags the component may grant, in table order.
    std::vector<std::string> GrantedFlagNames() const;
    // The flags the conditions read, in table order.
    std::vector<std::string> ReadFlagNames() const;
    // One drop-down over Labels (with the empty variant named NoneLabel);
    // nothing without labels.
    std::vector<EditorTextDropDownOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
