/*
 * Draws one sprite of a panel image set over the widget's bounds, cutting off what does not fit
 * the widget's shape. DrawPassA fetches the sprite, has FitSizeToAspect choose the part to show
 * and keeps the resulting frame together with the sprite and size it was made for. Later draws
 * reuse that frame while both still match.
 */
#include "Veltor.Mods.Yarv2/UI/Widgets/AspectCropImageWidget.h"

#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <cmath>

namespace Veltor::Yarv2 {

namespace {

// Half to even, then into 1..limit.
int32_t FittedSide(double exact, int32_t limit) {
    // The cast saturates before the clamp, so a huge quotient ends at the limit instead of
    // overflowing.
    const int32_t side = SaturatingCast<int32_t>(std::nearbyint(exact));
    if (side < 1) return 1;
    return side > limit ? limit : side;
}

} // namespace

AspectCropImageWidget::AspectCropImageWidget() = default;

// A field added to the class must be added to this list too, or copies will get its default value.
AspectCropImageWidget::AspectCropImageWidget(const AspectCropImageWidget& source)
    : WidgetNode(source), ImageCollection(source.ImageCollection), ClickThrough(source.ClickThrough) {}

AspectCropImageWidget::~AspectCropImageWidget() = default;

IntRect AspectCropImageWidget::FitSizeToAspect(const IntRect& rect, Int2Pair target) {
    if (rect.Width < 1 || rect.Height < 1 || target.X < 1 || target.Y < 1) return rect;
    const double shape = static_cast<double>(rect.Width) / rect.Height;
    const double targetShape = static_cast<double>(target.X) / target.Y;
    // Too wide for the target, so the sides are cut: 200x100 for a 100x100 target gives width 100,
    // moved right by 50. Otherwise the height is cut: 100x100 for 200x100 gives height 50, moved
    // down by 25. Equal shapes take the second way and keep their full height.
    if (shape > targetShape) {
        const int32_t width = FittedSide(targetShape * rect.Height, rect.Width);
        return {rect.X + (rect.Width - width) / 2, rect.Y, width, rect.Height};
    }
    const int32_t height = FittedSide(rect.Width / targetShape, rect.Height);
    return {rect.X, rect.Y + (rect.Height - height) / 2, rect.Width, height};
}

void AspectCropImageWidget::DrawPassA() {
    const std::shared_ptr<const StaticGraphicsCache::PanelSprites> sprites =
        StaticGraphicsCache::TryGetPanelImages(ImageCollection);
    // Without the collection, or with no sprite at that index, nothing is drawn and the cached
    // crop stays as it was.
    if (sprites == nullptr || sprites->size() <= SourcePiece || (*sprites)[SourcePiece] == nullptr) return;
    const std::shared_ptr<const SpriteFrame>& source = (*sprites)[SourcePiece];
    const UiRect render = RenderBounds();
    const Int2Pair size = render.Size();
    // Sprites are compared by address. This is reliable because cachedSource_ keeps the old sprite
    // alive, so a new one cannot reuse its address. The position is not part of the test, since
    // moving the widget does not change the crop.
    if (source != cachedSource_ || size != cachedSize_ || cachedCrop_ == nullptr) {
        const IntRect crop = FitSizeToAspect(source->Bounds(), size);
        // The crop keeps the source's scale: its drawn size per sheet pixel.
        const float scale = source->Size().X / static_cast<float>(source->Bounds().Width);
        cachedSource_ = source;
        cachedSize_ = size;
        cachedCrop_ =
            std::make_shared<const SpriteFrame>(source->GetSheet(), crop.Location(), crop.Size(), source->Offset(),
                                                source->Channel(), source->BlendMode(), source->DepthRamp(), scale);
    }
    Common::DrawSpriteScaled(*cachedCrop_, static_cast<float>(render.X), static_cast<float>(render.Y),
                             static_cast<float>(size.X), static_cast<float>(size.Y));
}

bool AspectCropImageWidget::HandleMouse(const PointerInput& input) {
    if (ClickThrough) return false;
    // Pointer events of whatever kind are taken inside the bounds, not just presses.
    return EventBounds().Contains(input.Position);
}

const TypeInfo& AspectCropImageWidget::StaticType() {
    using T = AspectCropImageWidget;
    static const TypeInfo& info = TypeInfo::Describe<T>("AspectCropImageWidget")
                                      .Base<WidgetNode>()
                                      .Field("ImageCollection", &T::ImageCollection)
                                      .Field("ClickThrough", &T::ClickThrough)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
