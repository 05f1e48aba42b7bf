#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

namespace Veltor::Common {

bool ColourBlockControl::HandleMouse(const PointerInput& input) {
    // A block with no press of its own is only a picture: the button it
    // sits in (a lobby row's colour button) takes the press.
    if (!Pressed || !RenderBounds().Contains(input.Position)) return false;
    if (input.Kind == PointerEventKind::Down && Pressed) {
        const PointerCallback pressed = Pressed;
        pressed(input);
    }
    return true;
}

void ColourBlockControl::SetHighlightTest(std::function<bool()> test) {
    // The mark holds the test itself, so that a clone of the block keeps a
    // mark that answers for the clone's colour, not for this block.
    if (WidgetNode* mark = GetById(SelectionMarkId); mark != nullptr && mark != this)
        mark->IsVisible = test ? test : std::function<bool()>([] { return false; });
    highlighted_ = std::move(test);
}

void ColourBlockControl::DrawPassA() { FillRectangle(RenderBounds(), CurrentColour()); }

const TypeInfo& ColourBlockControl::StaticType() {
    using T = ColourBlockControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ColourBlockControl")
                                      .Base<WidgetNode>()
                                      .Interface<ColourSwatch>()
                                      .Field("Colour", &T::Colour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
