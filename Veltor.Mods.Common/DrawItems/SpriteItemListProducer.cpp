/*
 * Turns a step number into the renderable for the list item at that index, or null for a step
 * outside the list.
 */
#include "Veltor.Mods.Common/DrawItems/SpriteItemListProducer.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"

namespace Veltor::Common {

RenderablePtr SpriteItemListProducer::Produce(int32_t step) {
    if (step < 0 || static_cast<std::size_t>(step) >= items_->size()) return nullptr;
    return SpriteDrawItemRenderable::Make((*items_)[static_cast<std::size_t>(step)]);
}

} // namespace Veltor::Common
