#pragma once

// A producer of sprite draw items computed beforehand: the list is shared by
// every copy, so a fresh walk costs no recomputation.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class SpriteItemListProducer final : public DrawItemProducer {
public:
    explicit SpriteItemListProducer(std::shared_ptr<const std::vector<SpriteDrawItem>> items)
        : items_(std::move(items)) {}
    explicit SpriteItemListProducer(std::vector<SpriteDrawItem> items)
        : items_(std::make_shared<const std::vector<SpriteDrawItem>>(std::move(items))) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<SpriteItemListProducer>(items_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    std::shared_ptr<const std::vector<SpriteDrawItem>> items_;
};

} // namespace Veltor::Common
