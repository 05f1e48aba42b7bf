#pragma once

// One entity option of the map editor shown as a slider: its label, its
// place among the entity's options, its range and tick count, and how it
// reads and writes the edited entity's init values.

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {
class EntityInitValues;
}

namespace Veltor::Common {

struct EditorSliderOption {
    std::string Label;
    int32_t DisplayOrder = 0;
    float Minimum = 0.0F;
    float Maximum = 0.0F;
    int32_t Ticks = 0;
    std::function<float(const EntityInitValues& entity)> Getter;
    std::function<void(EntityInitValues& entity, float value)> Setter;
};

} // namespace Veltor::Common
