#pragma once

// Implemented by the configurations of a kind that offer the map editor's
// entity panel options for the entities of that kind: check boxes,
// sliders and text choices, each with its label and its place among the
// entity's options. The panel shows a row for those three; it has no row
// for a choice of numbers.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/EditorCheckBoxOption.h"
#include "Veltor.Mods.Common/Data/EditorDropDownOption.h"
#include "Veltor.Mods.Common/Data/EditorSliderOption.h"
#include "Veltor.Mods.Common/Data/EditorTextDropDownOption.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

using EditorOption =
    std::variant<EditorCheckBoxOption, EditorSliderOption, EditorTextDropDownOption, EditorDropDownOption>;

// The option's place among the entity's options.
inline int32_t DisplayOrderOf(const EditorOption& option) {
    return std::visit([](const auto& o) { return o.DisplayOrder; }, option);
}

class EditorOptionProvider {
public:
    virtual ~EditorOptionProvider() = default;
    virtual std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                                       WorldRenderer& renderContext) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EditorOptionProvider>("EditorOptionProvider");
        return info;
    }
};

} // namespace Veltor::Common
