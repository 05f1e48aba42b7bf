#pragma once

// The preview of a linked entity that its carrier draws: the preview values
// it was built from and the kind's preview sprites, built by the first
// drawing pass of a link and kept until the link component clears it, so
// later changes to the linked entity's preview inits show only after that.

#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;

class LinkedPreviewCache {
public:
    LinkedPreviewCache();
    LinkedPreviewCache(LinkedPreviewCache&&) noexcept;
    LinkedPreviewCache& operator=(LinkedPreviewCache&&) noexcept;
    ~LinkedPreviewCache();

    // False until Store, and again after Clear.
    bool Built() const noexcept { return built_; }
    // Empty while not built, and for a kind without preview sprites.
    const std::vector<PreviewSprite>& Parts() const noexcept { return parts_; }

    void Store(std::unique_ptr<EntityPreviewValues> values, std::vector<PreviewSprite> parts);
    void Clear() noexcept;

private:
    std::unique_ptr<EntityPreviewValues> values_;
    std::vector<PreviewSprite> parts_;
    bool built_ = false;
};

} // namespace Veltor::Common
