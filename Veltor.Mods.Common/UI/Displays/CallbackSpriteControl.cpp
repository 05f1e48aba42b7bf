/*
 * Asks the sources for sprite, palette name and scale on each draw, brings two separate caches up
 * to date and draws the result. The sprite and the scale are the key of the centring offset; the
 * palette name is the key of the palette reference. Each cache is checked just before use, so the
 * order in DrawPassA matters: sources, early return, caches, draw.
 */
#include "Veltor.Mods.Common/UI/Displays/CallbackSpriteControl.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

namespace Veltor::Common {

namespace {

std::unique_ptr<CallbackSpriteControl> MakeCallbackSpriteControl(WorldRenderer& renderer) {
    return std::make_unique<CallbackSpriteControl>(renderer);
}

} // namespace

CallbackSpriteControl::CallbackSpriteControl(WorldRenderer& renderer) : renderer_(&renderer) {}

// Members are listed by hand, so a new public setting must be added here or clones lose it. With
// no cached name the copy's first draw has to fetch its palette before it uses one.
CallbackSpriteControl::CallbackSpriteControl(const CallbackSpriteControl& source)
    : WidgetNode(source), PaletteName(source.PaletteName), Scale(source.Scale), ScaleSource(source.ScaleSource),
      PaletteNameSource(source.PaletteNameSource), SpriteSource(source.SpriteSource), renderer_(source.renderer_) {}

void CallbackSpriteControl::DrawPassA() {
    const std::shared_ptr<const SpriteFrame> sprite = SpriteSource ? SpriteSource() : nullptr;
    const std::optional<std::string> paletteName =
        PaletteNameSource ? PaletteNameSource() : std::optional<std::string>(PaletteName);
    const float scale = ScaleSource ? ScaleSource() : Scale;
    if (sprite == nullptr || !paletteName) return;

    // A usable sprite is never null, so the first one always differs from the empty cache. Holding
    // the shared pointer keeps the old frame alive, so a new frame cannot take its address and
    // pass for it.
    if (sprite != cachedSprite_ || scale != cachedScale_) {
        const Float3Vector size = sprite->Size();
        // In a control 64 wide, a sprite 24 wide at scale 2 gets (64 - 48) / 2 = 8. A sprite
        // larger than the control gets a negative offset and overhangs both sides equally.
        drawOffset_ = Float2Vector{(static_cast<float>(Bounds.Width) - size.X * scale) / 2.0f,
                                   (static_cast<float>(Bounds.Height) - size.Y * scale) / 2.0f};
        cachedSprite_ = sprite;
        cachedScale_ = scale;
    }
    if (paletteName != cachedPaletteName_) {
        palette_ = renderer_->CachedPaletteRef(*paletteName);
        cachedPaletteName_ = paletteName;
    }
    const Int2Pair origin = RenderOrigin();
    UiDrawTarget::Current().DrawPaletteSprite(
        *sprite, palette_.get(),
        Float3Vector(static_cast<float>(origin.X) + drawOffset_.X, static_cast<float>(origin.Y) + drawOffset_.Y, 0.0f),
        scale);
}

const TypeInfo& CallbackSpriteControl::StaticType() {
    using T = CallbackSpriteControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("CallbackSpriteControl")
                                      .Base<WidgetNode>()
                                      .Field("PaletteName", &T::PaletteName)
                                      .Field("Scale", &T::Scale)
                                      .Constructor({RendererArgument}, &MakeCallbackSpriteControl);
    return info;
}

} // namespace Veltor::Common
