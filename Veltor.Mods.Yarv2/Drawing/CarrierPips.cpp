/*
 * Draws a carrier's load as a row of pips. OnCreated finds the hold and fixes the number of pips,
 * while the passengers are walked afresh for each pip at drawing time, so the row follows loading
 * and unloading. RenderAt leaves the layout to the shared pip row and supplies PipSequence as the
 * callback that chooses each pip's look.
 */
#include "Veltor.Mods.Yarv2/Drawing/CarrierPips.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"

#include <algorithm>
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"

namespace Veltor::Yarv2 {

CarrierPips::CarrierPips(const SimEntity& entity, const CarrierPipsConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(Common::MakeEntityAnimation(entity, "carrier pips", config.Image)) {}

void CarrierPips::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    hold_ = entity.GetOrDefault<CarrierHold>();
    // With a MaxWeight of 10, a PipCount of 5 makes each pip stand for two units, while -1 gives
    // ten pips. A negative MaxWeight counts as 0 in the second case.
    if (config_->PipCount >= 1)
        pips_ = config_->PipCount;
    else
        pips_ = hold_ != nullptr ? std::max(hold_->Config().MaxWeight, 0) : 0;
}

std::string CarrierPips::PipSequence(int32_t index) const {
    if (hold_ == nullptr || pips_ < 1) return config_->EmptySequence;
    // The product is taken in 64 bits so that it cannot overflow before the division. With
    // MaxWeight 10 and 5 pips, index 3 gives position 6; passengers weighing 4 and 3 leave 2 after
    // the first, and 2 is below 3, so the second passenger covers the pip.
    int64_t position = int64_t{hold_->Config().MaxWeight} * index / pips_;
    for (const std::shared_ptr<SimEntity>& passenger : hold_->Passengers()) {
        const CarriedEntityConfig* carried = passenger->Descriptor() != nullptr
                                                 ? passenger->Descriptor()->GetConfigOrDefault<CarriedEntityConfig>()
                                                 : nullptr;
        // A passenger without carried rules weighs 0 and covers no position from 0 up, which is
        // why the branch below can use the rules without a null test.
        const int32_t weight = carried != nullptr ? carried->Weight : 0;
        if (position < weight) {
            if (!carried->CarryType.empty())
                if (const std::string* sequence = config_->TypeSequences.Find(carried->CarryType)) return *sequence;
            return config_->FullSequence;
        }
        position -= weight;
    }
    return config_->EmptySequence;
}

Generator<RenderablePtr> CarrierPips::RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) {
    if (hold_ == nullptr) co_return;
    const CarrierPipsConfig& c = *config_;
    // The row is produced lazily inside this coroutine, which holds the entity and the renderer by
    // reference, so both must outlive the returned generator.
    Generator<RenderablePtr> pips =
        Common::PipRow::Render(Common::PipRow{c.EmptySequence, c.Palette, c.PipStride}, *animation_, entity, renderer,
                               point, pips_, [this](int64_t i) { return PipSequence(static_cast<int32_t>(i)); });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& CarrierPips::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CarrierPips>("CarrierPips").Base<Common::DecorationComponent>();
    return info;
}

} // namespace Veltor::Yarv2
