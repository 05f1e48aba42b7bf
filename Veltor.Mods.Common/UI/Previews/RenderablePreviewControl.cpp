/*
 * Collects the preview providers of the world's entity when constructed, matches one to the chosen
 * item, and lets it draw in the middle of the control. SetItem does the matching once and keeps
 * the result, so DrawPassA needs no search. The cell size and the provider list are taken at
 * construction and not refreshed, which ties a control to the world the renderer had then.
 */
#include "Veltor.Mods.Common/UI/Previews/RenderablePreviewControl.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Drawing/Previews/InterfacePreviewProvider.h"

namespace Veltor::Common {

namespace {

std::unique_ptr<RenderablePreviewControl> MakeRenderablePreviewControl(WorldRenderer& renderer) {
    return std::make_unique<RenderablePreviewControl>(renderer);
}

const std::function<float()>& UnitPreviewScale() {
    static const std::function<float()> one = [] { return 1.0f; };
    return one;
}

} // namespace

RenderablePreviewControl::RenderablePreviewControl(WorldRenderer& renderer, float settingsScale)
    : ScaleSource(UnitPreviewScale()), renderer_(&renderer), settingsScale_(settingsScale) {
    SimulationWorld& world = renderer.World();
    // Plain pointers to the providers are kept, so they must outlive the control and its copies. A
    // world without this entity leaves the list empty, and SetItem then finds nothing.
    if (const SimEntity* worldEntity = world.WorldEntity())
        for (const InterfacePreviewProvider& provider : worldEntity->All<InterfacePreviewProvider>())
            providers_.push_back(&provider);
    if (const GridMap* map = world.Map()) {
        const Int2Size tile = map->Shape().TileSize();
        tileSize_ = Int2Pair(tile.Width, tile.Height);
    }
    // ScaleSource is left out of this size, which is fixed here, so a later change of that scale
    // does not alter it.
    idealSize_ = Int2Pair(SaturatingCast<int32_t>(static_cast<float>(tileSize_.X) * settingsScale_),
                          SaturatingCast<int32_t>(static_cast<float>(tileSize_.Y) * settingsScale_));
}

RenderablePreviewControl::RenderablePreviewControl(const RenderablePreviewControl& source)
    : WidgetNode(source), ScaleSource(source.ScaleSource), renderer_(source.renderer_),
      settingsScale_(source.settingsScale_), providers_(source.providers_), item_(source.item_),
      provider_(source.provider_), tileSize_(source.tileSize_), idealSize_(source.idealSize_) {}

RenderablePreviewControl::~RenderablePreviewControl() = default;

void RenderablePreviewControl::SetItem(std::optional<std::string> item) {
    item_ = std::move(item);
    // Cleared before the search, so an item without a matching provider does not keep the previous
    // one drawing.
    provider_ = nullptr;
    if (!item_) return;
    for (const InterfacePreviewProvider* provider : providers_)
        if (provider->PreviewKey() == *item_) {
            provider_ = provider;
            return;
        }
}

void RenderablePreviewControl::DrawPassA() {
    if (provider_ == nullptr || !item_) return;
    const float scale = (ScaleSource ? ScaleSource() : 1.0f) * settingsScale_;
    const UiRect bounds = RenderBounds();
    // Half of the space left over goes before the preview: a control 100 wide with a cell 24 wide
    // at scale 2 starts at (100 - 48) * 0.5 = 26. A preview larger than the control gets a
    // negative margin and sticks out on both sides.
    const Int2Pair position(
        bounds.X + SaturatingCast<int32_t>(
                       (static_cast<float>(bounds.Width) - scale * static_cast<float>(tileSize_.X)) * 0.5f),
        bounds.Y + SaturatingCast<int32_t>(
                       (static_cast<float>(bounds.Height) - scale * static_cast<float>(tileSize_.Y)) * 0.5f));
    for (const RenderablePtr& renderable : provider_->PreviewRenderables(*renderer_, *item_, position, scale))
        renderable->PrepareRender(*renderer_)->Render(*renderer_);
}

const TypeInfo& RenderablePreviewControl::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RenderablePreviewControl>("RenderablePreviewControl")
                                      .Base<WidgetNode>()
                                      .Constructor({RendererArgument}, &MakeRenderablePreviewControl);
    return info;
}

} // namespace Veltor::Common
