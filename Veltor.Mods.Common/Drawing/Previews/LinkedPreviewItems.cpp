/*
 * Draws a linked entity's preview through its carrier in two stages: a build that runs when the
 * slot is empty, and a collection at the start of each walk. Collect takes the cached sprites from
 * the source's slot, renders them at the carrier's present place and sorts the result. Produce
 * then hands out one item per call from that finished list.
 */
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewItems.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewCache.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/LinkedPreviewSource.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewInitModifier.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

namespace Veltor::Common {

void LinkedPreviewItems::BuildCache(LinkedPreviewSource& source, WorldRenderer& renderer) {
    std::unique_ptr<DrawingCache>& slot = source.PreviewCache();
    if (slot != nullptr) return;
    const SimEntity* linked = source.LinkedEntity();
    if (linked == nullptr) throw NullReferenceError("The link component has no linked entity to preview.");
    if (linked->Descriptor() == nullptr)
        throw NullReferenceError("The linked entity " + linked->ToString() + " has no descriptor to preview.");

    // The owner and facing go in before the modifiers run, so a modifier sees both and has the
    // last word on them.
    TypeIndexedSet inits;
    // An entity without an owner previews with the owner its kind defaults to.
    if (linked->Owner() != nullptr) inits.Add(std::make_shared<OwnerInit>(*linked->Owner()));
    // The source keeps the cache, so it outlives the facing function.
    const LinkedPreviewSource* facingSource = &source;
    inits.Add(std::make_shared<FacingFunctionInit>([facingSource] { return facingSource->CarrierFacing(); }));
    for (const PreviewInitModifier& modifier : linked->All<PreviewInitModifier>())
        modifier.ModifyPreviewInits(*linked, inits);

    // The values live on the heap, so moving the pointer into the cache below leaves references to
    // them valid.
    auto values = std::make_unique<EntityPreviewValues>(*linked->Descriptor(), renderer, inits);
    std::vector<PreviewSprite> parts;
    for (const PreviewSprite& sprite : KindPreviewSprites(*values)) parts.push_back(sprite);
    // The slot is filled last: if anything above throws, it stays empty and the next pass builds
    // again.
    slot = std::make_unique<LinkedPreviewCache>(std::move(values), std::move(parts));
}

void LinkedPreviewItems::Collect() {
    LinkedPreviewSource& source = *source_;
    const SimEntity* linked = source.LinkedEntity();
    // This check comes before BuildCache, which would throw on a null entity and does not look at
    // the link state or at death.
    if (source.LinkState() != LinkedPreviewSource::LinkedState || linked == nullptr || linked->IsDead()) return;
    BuildCache(source, *renderer_);
    const ModelFrameView& frame = source.CarrierFrame();
    const Int3Offset offset =
        frame.LocalToWorld(source.LinkedLocalOffset().Rotate(frame.QuantizeRotation(carrier_->Orientation())));
    // The slot cannot be empty here, since BuildCache has either filled it or thrown.
    for (const PreviewSprite& part : LinkedPreviewCache::In(source.PreviewCache())->Parts())
        for (SpriteDrawItem& item : RenderPreviewSprite(part, carrier_->CenterPosition() + offset))
            items_.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    WorldRenderer::SortForDrawing(items_);
}

// Step 0 gathers everything and next_ walks the list. With 3 items, the first three calls return
// them and the fourth empties the list and returns null. next_ keeps its value, so another walk
// needs the new producer that Fresh makes.
RenderablePtr LinkedPreviewItems::Produce(int32_t step) {
    if (step == 0) Collect();
    if (next_ >= items_.size()) {
        items_.clear();
        return nullptr;
    }
    return items_[next_++];
}

} // namespace Veltor::Common
