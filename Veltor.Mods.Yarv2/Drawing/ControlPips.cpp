/*
 * Draws a row of pips in which the first ones are full, as many as the entity's ControlSource
 * holds at that moment. OnCreated looks up the source and settles the row's length once, while
 * each RenderAt asks for the count afresh, so the row fills and empties without changing its
 * length.
 */
#include "Veltor.Mods.Yarv2/Drawing/ControlPips.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"

#include <algorithm>

namespace Veltor::Yarv2 {

ControlPips::ControlPips(const SimEntity& entity, const ControlPipsConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(Common::MakeEntityAnimation(entity, "control pips", config.Image)) {}

void ControlPips::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    counted_ = entity.GetOrDefault<ControlSource>();
    // A positive PipCount wins over the capacity: with PipCount 3 and Capacity 5 the row has 3
    // pips, with PipCount 0 it has 5. A negative Capacity gives 0.
    if (config_->PipCount >= 1)
        pips_ = config_->PipCount;
    else
        pips_ = counted_ != nullptr ? std::max(counted_->Config().Capacity, 0) : 0;
}

int32_t ControlPips::Full() const { return counted_ != nullptr ? counted_->ControlledCount() : 0; }

Generator<RenderablePtr> ControlPips::RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) {
    if (counted_ == nullptr) co_return;
    const ControlPipsConfig& c = *config_;
    const int32_t full = Full();
    // With full at 2 and 5 pips, indices 0 and 1 are full and 2 to 4 empty. A count above the
    // row's length fills the whole row.
    Generator<RenderablePtr> pips = Common::PipRow::Render(
        Common::PipRow{c.EmptySequence, c.Palette, c.PipStride}, *animation_, entity, renderer, point, pips_,
        [&c, full](int64_t i) { return i < full ? c.FullSequence : c.EmptySequence; });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& ControlPips::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ControlPips>("ControlPips").Base<Common::DecorationComponent>();
    return info;
}

} // namespace Veltor::Yarv2
