/*
 * Computes the sort key by which CursorManager places cursors on their sheet.
 */
#include "Veltor.Game/Graphics/GraphicsCachesLambdas.h"

#include "Veltor.Game/Graphics/Interface/CursorSequence.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

int32_t GraphicsCachesLambdas::FrameHeight(const ImageFrame& frame) { return frame.Size().Y; }

// For example, frames 16, 32 and 24 pixels high give 32. A null definition or frame raises, while
// a definition without frames is valid and sorts last.
int32_t GraphicsCachesLambdas::HeightKey(const std::pair<const std::string*, const CursorSequence*>& definition) {
    if (definition.second == nullptr) throw NullReferenceError("A cursor definition is null.");
    int32_t height = 0;
    for (const auto& frame : definition.second->Frames()) {
        if (frame == nullptr) throw NullReferenceError("A cursor definition has a null frame.");
        height = std::max(height, FrameHeight(*frame));
    }
    return height;
}

} // namespace Veltor
