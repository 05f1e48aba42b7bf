#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewCache.h"

#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

namespace Veltor::Common {

LinkedPreviewCache::LinkedPreviewCache() = default;
LinkedPreviewCache::LinkedPreviewCache(LinkedPreviewCache&&) noexcept = default;
LinkedPreviewCache& LinkedPreviewCache::operator=(LinkedPreviewCache&&) noexcept = default;
LinkedPreviewCache::~LinkedPreviewCache() = default;

void LinkedPreviewCache::Store(std::unique_ptr<EntityPreviewValues> values, std::vector<PreviewSprite> parts) {
    // The sprites go first: they were made from the values.
    parts_ = std::move(parts);
    values_ = std::move(values);
    built_ = true;
}

void LinkedPreviewCache::Clear() noexcept {
    parts_.clear();
    values_.reset();
    built_ = false;
}

} // namespace Veltor::Common
