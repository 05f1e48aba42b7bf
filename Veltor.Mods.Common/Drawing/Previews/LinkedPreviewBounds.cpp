/*
 * Walks the cached preview sprites of a linked entity and yields one screen rectangle for each. A
 * pass starts by resetting the index and reading the carrier's centre, then each step measures one
 * sprite into current_.
 */
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewBounds.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewCache.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/LinkedPreviewSource.h"

namespace Veltor::Common {

LinkedPreviewBounds::LinkedPreviewBounds(LinkedPreviewSource& source, const SimEntity& carrier,
                                         const WorldRenderer& renderer)
    : LinkedPreviewBounds(Passkey{}, source, carrier, renderer, State::Created) {}

// Public so that make_unique in NewPass can reach it, while the private Passkey type keeps it for
// the class's own use.
LinkedPreviewBounds::LinkedPreviewBounds(Passkey, LinkedPreviewSource& source, const SimEntity& carrier,
                                         const WorldRenderer& renderer, State state)
    : FirstPassSequence(state), source_(&source), carrier_(&carrier), renderer_(&renderer) {}

void LinkedPreviewBounds::StartPass() {
    next_ = 0;
    if (LinkedPreviewCache::In(source_->PreviewCache()) == nullptr) return;
    centre_ = carrier_->CenterPosition();
}

bool LinkedPreviewBounds::Advance() {
    // The cache is fetched anew and indexed at each step, so one that is dropped or shortened
    // during the walk ends it instead of leaving a stale iterator.
    const LinkedPreviewCache* cache = LinkedPreviewCache::In(source_->PreviewCache());
    if (cache == nullptr || next_ >= cache->Parts().size()) return false;
    const PreviewSprite& part = cache->Parts()[next_++];
    current_ = part.Animation->ScreenBounds(*renderer_, centre_, (*part.Offset)());
    return true;
}

std::unique_ptr<LinkedPreviewBounds> LinkedPreviewBounds::NewPass() const {
    return std::make_unique<LinkedPreviewBounds>(Passkey{}, *source_, *carrier_, *renderer_, State::Ready);
}

} // namespace Veltor::Common
