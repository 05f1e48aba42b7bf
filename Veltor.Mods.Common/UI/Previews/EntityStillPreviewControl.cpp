/*
 * Turns an entity type into a list of sprites and draws them centred in the control. SetPreview
 * builds the list and measures it, storing a size and an offset that place the picture's middle on
 * the control's middle. Each DrawPassA calls Prepare, which makes fresh renderables from that list
 * at the current scale and sorts them before they are rendered. Tick advances the same animations
 * between draws, so the list is shared state between ticking and drawing.
 */
#include "Veltor.Mods.Common/UI/Previews/EntityStillPreviewControl.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

#include <optional>

namespace Veltor::Common {

namespace {

std::unique_ptr<EntityStillPreviewControl> MakeEntityStillPreviewControl(WorldRenderer& renderer) {
    return std::make_unique<EntityStillPreviewControl>(renderer);
}

const std::function<float()>& StillPreviewUnitScale() {
    static const std::function<float()> one = [] { return 1.0f; };
    return one;
}

// One shared empty list stands for "no preview yet", so sprites_ is not null and Prepare and Tick
// can loop over it without a test.
const std::shared_ptr<const std::vector<PreviewSprite>>& NoStillPreviewSprites() {
    static const auto none = std::make_shared<const std::vector<PreviewSprite>>();
    return none;
}

int32_t StillPreviewPixels(float value) { return SaturatingCast<int32_t>(value); }

// Sprites may come without a palette; the null pointer becomes an empty optional for RenderUI
// instead of being dereferenced.
std::optional<PaletteReference> StillPreviewPalette(const PreviewSprite& sprite) {
    if (sprite.Palette == nullptr) return std::nullopt;
    return *sprite.Palette;
}

} // namespace

EntityStillPreviewControl::EntityStillPreviewControl(WorldRenderer& renderer)
    : ScaleSource(StillPreviewUnitScale()), renderer_(&renderer), sprites_(NoStillPreviewSprites()) {}

// The copy shares the sprite list and the preview values with its source, animations included,
// until SetPreview on either one gives that control a list of its own.
EntityStillPreviewControl::EntityStillPreviewControl(const EntityStillPreviewControl& source)
    : WidgetNode(source), ScaleSource(source.ScaleSource), PaletteLookup(source.PaletteLookup),
      renderer_(source.renderer_), values_(source.values_), sprites_(source.sprites_) {}

EntityStillPreviewControl::~EntityStillPreviewControl() = default;

float EntityStillPreviewControl::ViewScale() const { return renderer_->Viewport().Zoom(); }

void EntityStillPreviewControl::SetPreview(const EntityDescriptor& descriptor, const TypeIndexedSet& values) {
    auto context = std::make_shared<EntityPreviewValues>(descriptor, *renderer_, values);
    // Set before the context is used to make the sprites. A lookup assigned later has no effect on
    // the existing sprites until SetPreview runs again.
    if (PaletteLookup) context->SetPaletteLookup(PaletteLookup);
    auto sprites = std::make_shared<std::vector<PreviewSprite>>();
    for (const PreviewSprite& sprite : KindPreviewSprites(*context)) sprites->push_back(sprite);

    // The picture's extent around the preview's point, before the zoom.
    const Float2Vector point = renderer_->ScreenPosition(Int3Position::Zero);
    // The point is rounded once and subtracted from every sprite's bounds, so all rectangles shift
    // by the same whole pixels and keep their places relative to each other.
    const Int2Pair origin(RoundToInteger<int32_t>(point.X), RoundToInteger<int32_t>(point.Y));
    // Optional, so the first rectangle is taken as it is; starting from an empty rectangle could
    // draw the origin into the union. Without sprites the extent falls back to the empty
    // rectangle.
    std::optional<IntRect> bounds;
    for (const PreviewSprite& sprite : *sprites) {
        IntRect r = sprite.Animation->ScreenBounds(*renderer_, Int3Position::Zero, (*sprite.Offset)());
        r = IntRect(r.X - origin.X, r.Y - origin.Y, r.Width, r.Height);
        bounds = bounds ? IntRect::Union(*bounds, r) : r;
    }
    const IntRect b = bounds.value_or(IntRect::Empty);
    const float scale = ViewScale();
    PreviewSize = Int2Pair(StillPreviewPixels(scale * static_cast<float>(b.Width)),
                           StillPreviewPixels(scale * static_cast<float>(b.Height)));
    // Moves the preview's point so that the picture, not the point, is centred. For bounds (-10,
    // -30, 40, 50) at scale 2 the size is (80, 100) and the offset (-20, 10); the picture then
    // reaches from 40 left to 40 right of the middle and from 50 above to 50 below it.
    PreviewOffset = Int2Pair(-StillPreviewPixels(scale * static_cast<float>(b.X)) - PreviewSize.X / 2,
                             -StillPreviewPixels(scale * static_cast<float>(b.Y)) - PreviewSize.Y / 2);
    // The members are replaced only after everything has been built and measured, so an exception
    // on the way leaves the previous sprites in place.
    values_ = std::move(context);
    sprites_ = std::move(sprites);
}

void EntityStillPreviewControl::Prepare() {
    prepared_.clear();
    // An empty ScaleSource counts as 1. The view's zoom is multiplied in as well, as it was when
    // SetPreview measured the picture.
    const float scale = (ScaleSource ? ScaleSource() : 1.0f) * ViewScale();
    const UiRect bounds = RenderBounds();
    const Int2Pair centre(bounds.X + PreviewOffset.X + bounds.Width / 2,
                          bounds.Y + PreviewOffset.Y + bounds.Height / 2);
    // Offset and Depth are functions, called again for each draw, so sprites whose position
    // changes are followed without a new SetPreview.
    for (const PreviewSprite& sprite : *sprites_)
        for (RenderablePtr& placed : sprite.Animation->RenderUI(
                 *renderer_, centre, (*sprite.Offset)(), (*sprite.Depth)(), StillPreviewPalette(sprite), scale, 0.0f))
            prepared_.push_back(std::move(placed));
    // Needed because the renderables were collected sprite by sprite, which is not necessarily
    // their drawing order.
    WorldRenderer::SortForDrawing(prepared_);
}

void EntityStillPreviewControl::Tick() {
    // With Animate off the sprites stay at their current frame; drawing goes on as before.
    if (!Animate) return;
    for (const PreviewSprite& sprite : *sprites_) sprite.Animation->Tick();
}

void EntityStillPreviewControl::DrawPassA() {
    // Rebuilt for each draw, so changes in bounds, zoom, scale or animation frame show at once.
    Prepare();
    for (const RenderablePtr& item : prepared_) item->PrepareRender(*renderer_)->Render(*renderer_);
}

const TypeInfo& EntityStillPreviewControl::StaticType() {
    using T = EntityStillPreviewControl;
    // The interface entry lets code that knows only EntityPreviewWidget use this control;
    // RendererArgument is the key under which the constructor's renderer is found.
    static const TypeInfo& info = TypeInfo::Describe<T>("EntityStillPreviewControl")
                                      .Base<WidgetNode>()
                                      .Interface<EntityPreviewWidget>()
                                      .Field("Animate", &T::Animate)
                                      .Constructor({RendererArgument}, &MakeEntityStillPreviewControl);
    return info;
}

} // namespace Veltor::Common
