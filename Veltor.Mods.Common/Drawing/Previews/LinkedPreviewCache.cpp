/*
 * Holds one link's preview sprites with the values behind them, and reads them back from a
 * component's general cache slot.
 */
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewCache.h"

#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

namespace Veltor::Common {

LinkedPreviewCache::LinkedPreviewCache(std::unique_ptr<EntityPreviewValues> values, std::vector<PreviewSprite> parts)
    : values_(std::move(values)), parts_(std::move(parts)) {}

// Defined here because destroying values_ needs the complete EntityPreviewValues, which the header
// only declares.
LinkedPreviewCache::~LinkedPreviewCache() = default;

const LinkedPreviewCache* LinkedPreviewCache::In(const std::unique_ptr<DrawingCache>& slot) noexcept {
    // Only the preview items put anything into the slot.
    return static_cast<const LinkedPreviewCache*>(slot.get());
}

} // namespace Veltor::Common
