#pragma once

// One entity option of the map editor shown as a check box: its label, its
// place among the entity's options, and how it reads and writes the edited
// entity's init values.

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {
class EntityInitValues;
}

namespace Veltor::Common {

struct EditorCheckBoxOption {
    std::string Label;
    int32_t DisplayOrder = 0;
    std::function<bool(const EntityInitValues& entity)> Getter;
    std::function<void(EntityInitValues& entity, bool value)> Setter;
};

} // namespace Veltor::Common
