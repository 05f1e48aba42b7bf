#pragma once

// A map-editor option shown as a drop-down of text values: its label, its
// place among the entity's options, the values with their display names,
// and how it reads the chosen value from the edited entity's init values
// and stores a new one there.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Veltor {
class EntityInitValues;
}

namespace Veltor::Common {

struct EditorTextDropDownOption {
    std::string Label;
    int32_t DisplayOrder = 0;
    // Value -> display name, in list order.
    std::function<OrderedMap<std::string, std::string>()> Choices;
    std::function<std::string(const EntityInitValues& entity)> CurrentChoice;
    // An empty or absent value goes back to the rules' default.
    std::function<void(EntityInitValues& entity, const std::optional<std::string>& value)> ChoiceChanged;
};

} // namespace Veltor::Common
