/*
 * Yields one brackets item at step 0 and null for later steps; the outline function is called only
 * then, so an empty one throws there, not on construction.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/IsometricBracketsProducer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"

namespace Veltor::Common {

RenderablePtr IsometricBracketsProducer::Produce(int32_t step) {
    if (step > 0) return nullptr;
    if (!outline_) throw NullReferenceError("Isometric brackets have no decoration bounds to follow.");
    return std::make_shared<IsometricBracketsItem>(centre_, outline_(), colour_);
}

} // namespace Veltor::Common
