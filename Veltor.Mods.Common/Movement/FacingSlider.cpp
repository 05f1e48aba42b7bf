/*
 * Builds a slider whose two callbacks read and write the facing init of whichever entity they are
 * handed; only the initial facing is captured, by value.
 */
#include "Veltor.Mods.Common/Movement/FacingSlider.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"

#include <memory>

namespace Veltor::Common {

EditorSliderOption MakeFacingSlider(int32_t displayOrder, TurnAngle initialFacing) {
    EditorSliderOption slider;
    slider.Label = "Facing";
    slider.DisplayOrder = displayOrder;
    slider.Minimum = 0.0F;
    slider.Maximum = 1023.0F;
    slider.Ticks = 8;
    slider.Getter = [initialFacing](const EntityInitValues& entity) {
        return static_cast<float>(entity.GetValueOr<FacingInit>(initialFacing).Angle());
    };
    slider.Setter = [](EntityInitValues& entity, float value) {
        // The old init goes first so that one facing init remains; a value of 300.9 is stored as
        // 300.
        entity.RemoveAll<FacingInit>();
        entity.Add(std::make_shared<FacingInit>(TurnAngle(SaturatingCast<int32_t>(value))));
    };
    return slider;
}

} // namespace Veltor::Common
