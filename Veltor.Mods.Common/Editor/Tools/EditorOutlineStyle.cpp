/*
 * Builds outline styles in two steps: the grid type decides the shadow offset, and a view then
 * replaces the three default colours.
 */
#include "Veltor.Mods.Common/Editor/Tools/EditorOutlineStyle.h"

#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"

namespace Veltor::Common {

EditorOutlineStyle EditorOutlineStyle::ForGrid(int32_t gridType) noexcept {
    EditorOutlineStyle style;
    style.ShadowOffset = gridType == 0 ? Int2Pair(0, 1) : Int2Pair(1, 1);
    return style;
}

EditorOutlineStyle EditorOutlineStyle::ForView(const EditorWorldViewControl& view, int32_t gridType) noexcept {
    // Starting from ForGrid keeps the offset rule in one place.
    EditorOutlineStyle style = ForGrid(gridType);
    style.SelectionColour = view.Colour1;
    style.ShadowColour = view.Colour2;
    style.PasteColour = view.Colour3;
    return style;
}

} // namespace Veltor::Common
