#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

namespace Veltor::Common {

bool ColourBlockControl::HandleMouse(const PointerInput& input) {
    if (!RenderBounds().Contains(input.Position)) return false;
    if (input.Kind == PointerEventKind::Down && Pressed) {
        const PointerCallback pressed = Pressed;
        pressed(input);
    }
    return true;
}

void ColourBlockControl::DrawPassA() { FillRectangle(RenderBounds(), CurrentColour()); }

const TypeInfo& ColourBlockControl::StaticType() {
    using T = ColourBlockControl;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ColourBlockControl").Base<WidgetNode>().Field("Colour", &T::Colour).Creatable();
    return info;
}

} // namespace Veltor::Common
