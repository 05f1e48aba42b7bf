#pragma once

// Fills its whole rectangle with the background piece of a chrome image
// collection without distorting it: the piece is cropped, centred, to the
// widget's shape and the crop is drawn stretched over the widget. The crop
// is made again only when the store hands out another sprite or the widget
// changes its size. By default the pointer passes through.
//
//     AspectCropImage@backdrop:
//         ImageCollection: loadscreen-art
//         ClickThrough: false

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>
#include <string>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Yarv2 {

class AspectCropImageWidget final : public WidgetNode {
public:
    // The piece of the collection's panel sprites that is drawn (its
    // background).
    static constexpr std::size_t SourcePiece = 4;

    AspectCropImageWidget();
    // Copies the collection and the click-through flag; the caches start
    // empty.
    AspectCropImageWidget(const AspectCropImageWidget& source);
    ~AspectCropImageWidget() override;

    std::string ImageCollection;
    bool ClickThrough = true;

    // The largest rectangle of the target's width-to-height shape centred
    // inside the rectangle, each side at least 1. The fitted side is
    // rounded half to even. A rectangle or target with a side below 1 is
    // returned unchanged.
    static IntRect FitSizeToAspect(const IntRect& rect, Int2Pair target);

    // What the last draw cropped from and made; null before the first.
    const std::shared_ptr<const SpriteFrame>& CachedSource() const noexcept { return cachedSource_; }
    const std::shared_ptr<const SpriteFrame>& CachedCrop() const noexcept { return cachedCrop_; }

    void DrawPassA() override;
    // False when ClickThrough; otherwise whether the pointer is inside.
    bool HandleMouse(const PointerInput& input) override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const SpriteFrame> cachedSource_;
    std::shared_ptr<const SpriteFrame> cachedCrop_;
    Int2Pair cachedSize_;
};

} // namespace Veltor::Yarv2
