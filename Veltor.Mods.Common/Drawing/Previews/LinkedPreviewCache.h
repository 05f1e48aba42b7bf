#pragma once

// The preview of a linked entity that its carrier draws: the preview values
// it was built from and the kind's preview sprites, built by the first
// drawing pass of a link and kept in the link component's slot until the
// component empties it, so later changes to the linked entity's preview
// inits show only after that.

#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DrawingCache.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;

class LinkedPreviewCache final : public DrawingCache {
public:
    LinkedPreviewCache(std::unique_ptr<EntityPreviewValues> values, std::vector<PreviewSprite> parts);
    ~LinkedPreviewCache() override;

    // Empty for a kind without preview sprites.
    const std::vector<PreviewSprite>& Parts() const noexcept { return parts_; }

    // The preview a link component's slot holds; null while it is empty.
    static const LinkedPreviewCache* In(const std::unique_ptr<DrawingCache>& slot) noexcept;

private:
    // The sprites were made from the values: they go first.
    std::unique_ptr<EntityPreviewValues> values_;
    std::vector<PreviewSprite> parts_;
};

} // namespace Veltor::Common
