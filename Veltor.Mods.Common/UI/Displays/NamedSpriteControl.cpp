/*
 * Looks its image up anew at each draw and paints it at the render origin, either in its own size
 * or scaled to the control's size.
 */
#include "Veltor.Mods.Common/UI/Displays/NamedSpriteControl.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

namespace Veltor::Common {

void NamedSpriteControl::DrawPassA() {
    if (!ImageName) return;
    // A set ImageSource replaces the collection lookup altogether: when it returns null,
    // ImageCollection is not tried. The shared pointer keeps the sprite alive until drawing is
    // done.
    const std::shared_ptr<const SpriteFrame> sprite =
        ImageSource ? ImageSource(*ImageName) : StaticGraphicsCache::TryGetImage(ImageCollection, *ImageName);
    if (sprite == nullptr) return;
    const Int2Pair origin = RenderOrigin();
    if (FillBounds) {
        DrawSpriteScaled(*sprite, static_cast<float>(origin.X), static_cast<float>(origin.Y), Bounds.Size());
        return;
    }
    DrawSpriteAt(*sprite, static_cast<float>(origin.X), static_cast<float>(origin.Y));
}

const TypeInfo& NamedSpriteControl::StaticType() {
    using T = NamedSpriteControl;
    // ImageSource is not described here; it is set from code.
    static const TypeInfo& info = TypeInfo::Describe<T>("NamedSpriteControl")
                                      .Base<WidgetNode>()
                                      .Field("ImageName", &T::ImageName)
                                      .Field("ImageCollection", &T::ImageCollection)
                                      .Field("FillBounds", &T::FillBounds)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
