#pragma once

// The colours and shadow offset the editor view outlines cell regions with:
// a selection, a stamp about to be pasted, and the dark shadow drawn under
// either, shifted by a pixel offset that suits the map's grid.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor::Common {

class EditorWorldViewControl;

struct EditorOutlineStyle {
    ArgbColor SelectionColour{0xFFFFFFFFu};
    ArgbColor ShadowColour{0xFF000000u};
    ArgbColor PasteColour{0xFF4CFF00u};
    Int2Pair ShadowOffset{1, 1};

    // The shadow one pixel down on a rectangular grid (type 0), one down and
    // right on any other.
    static EditorOutlineStyle ForGrid(int32_t gridType) noexcept;
    // The view's three outline colours, the shadow offset as ForGrid's.
    static EditorOutlineStyle ForView(const EditorWorldViewControl& view, int32_t gridType) noexcept;
};

} // namespace Veltor::Common
