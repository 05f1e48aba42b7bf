#pragma once

// One entity option of the map editor shown as a drop-down list: its label,
// its place among the entity's options, the display name of each value, and
// how it lists the values, reads the chosen one and stores a new choice in
// the edited entity's init values.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
class EntityInitValues;
}

namespace Veltor::Common {

struct EditorDropDownOption {
    std::string Label;
    int32_t DisplayOrder = 0;
    // Value -> display name, in list order.
    std::vector<std::pair<int32_t, std::string>> DisplayNames;
    std::function<std::vector<int32_t>(const EntityInitValues& entity)> Choices;
    // None while the entity keeps the rules' default.
    std::function<std::optional<int32_t>(const EntityInitValues& entity)> CurrentChoice;
    std::function<void(EntityInitValues& entity, int32_t value)> ChoiceChanged;
};

} // namespace Veltor::Common
