#pragma once

// The draw items of the preview a carrier shows of its linked entity: while
// linked to a live entity, every item of every cached preview sprite at the
// carrier's centre plus the linked entity's local offset (turned by the
// carrier's quantised orientation and made a world offset by its model
// frame), all ordered by the world's draw order before the first one is
// handed over. The first pass of a link builds the cache: the linked
// entity's owner and a facing that asks the carrier's facing anew at every
// draw, then every preview init modifier of the linked entity in its order,
// then the kind's preview sprites in descriptor order.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include <cstddef>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class LinkedPreviewSource;

class LinkedPreviewItems final : public DrawItemProducer {
public:
    // The source, the carrier and the renderer must outlive the walk.
    LinkedPreviewItems(LinkedPreviewSource& source, const SimEntity& carrier, WorldRenderer& renderer) noexcept
        : source_(&source), carrier_(&carrier), renderer_(&renderer) {}

    // Builds the source's preview cache of its linked entity unless it is
    // built. NullReferenceError without a linked entity or its descriptor.
    static void BuildCache(LinkedPreviewSource& source, WorldRenderer& renderer);

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<LinkedPreviewItems>(*source_, *carrier_, *renderer_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    void Collect();

    LinkedPreviewSource* source_;
    const SimEntity* carrier_;
    WorldRenderer* renderer_;
    RenderableList items_;
    std::size_t next_ = 0;
};

} // namespace Veltor::Common
