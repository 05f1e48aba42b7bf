/*
 * Picks the shadow offset by grid type: 0 gives (0, 1), every other value (1, 1).
 */
#include "Veltor.Mods.Common/Editor/EditorOutlineStyle.h"

namespace Veltor::Common {

EditorOutlineStyle EditorOutlineStyle::ForGrid(int32_t gridType) noexcept {
    EditorOutlineStyle style;
    style.ShadowOffset = gridType == 0 ? Int2Pair(0, 1) : Int2Pair(1, 1);
    return style;
}

} // namespace Veltor::Common
