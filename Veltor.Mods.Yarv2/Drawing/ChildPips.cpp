/*
 * Draws a spawner's docked children as a row of pips that fills from index 0. The spawner and the
 * row's length are settled in OnCreated, while the number of full pips is asked of the spawner at
 * each drawing. Because only the count matters, a full pip does not tell which child is docked.
 */
#include "Veltor.Mods.Yarv2/Drawing/ChildPips.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"

#include <algorithm>

namespace Veltor::Yarv2 {

ChildPips::ChildPips(const SimEntity& entity, const ChildPipsConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(Common::MakeEntityAnimation(entity, "child pips", config.Image)) {}

void ChildPips::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    counted_ = entity.GetOrDefault<DockingChildSpawner>();
    // A PipCount of at least 1 wins even when it differs from the number of child types.
    if (config_->PipCount >= 1)
        pips_ = config_->PipCount;
    else
        pips_ = counted_ != nullptr ? static_cast<int32_t>(counted_->DockingConfig().ChildTypes.size()) : 0;
}

int32_t ChildPips::Full() const { return counted_ != nullptr ? counted_->DockedCount() : 0; }

Generator<RenderablePtr> ChildPips::RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) {
    if (counted_ == nullptr) co_return;
    const ChildPipsConfig& c = *config_;
    // Read once per row so that all its pips agree on one count. With 3 pips and 2 docked, indices
    // 0 and 1 are full and 2 is empty; a count above the row's length simply fills every pip.
    const int32_t full = Full();
    Generator<RenderablePtr> pips = Common::PipRow::Render(
        Common::PipRow{c.EmptySequence, c.Palette, c.PipStride}, *animation_, entity, renderer, point, pips_,
        [&c, full](int64_t i) { return i < full ? c.FullSequence : c.EmptySequence; });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& ChildPips::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChildPips>("ChildPips").Base<Common::DecorationComponent>();
    return info;
}

} // namespace Veltor::Yarv2
