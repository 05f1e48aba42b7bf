/*
 * Draws the load of a cargo hold as a row of pips, where each piece of cargo takes up room by its
 * weight and may bring its own pip look. OnCreated fixes the hold and the number of pips; the
 * contents are read again at each draw. RenderAt passes PipRow::Render a callback that asks
 * PipSequence about one pip at a time.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/CargoPipsDecoration.h"

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> CargoPipsDecorationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CargoPipsDecoration>(context.Entity(), *this);
}

void CargoPipsDecorationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    PipCountLimit::Check(PipCount);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

const TypeInfo& CargoPipsDecorationConfig::StaticType() {
    using C = CargoPipsDecorationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CargoPipsDecorationConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("PipTypeSequences", &C::PipTypeSequences)
                                      .Field("Palette", &C::Palette)
                                      .Field("PipCount", &C::PipCount)
                                      .Field("PipSpacing", &C::PipSpacing)
                                      .Creatable();
    return info;
}

CargoPipsDecoration::CargoPipsDecoration(const SimEntity& entity, const CargoPipsDecorationConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(MakeEntityAnimation(entity, "cargo pip decoration", config.Image)) {}

void CargoPipsDecoration::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    cargo_ = entity.GetOrDefault<CargoHold>();
    // A configured count of 1 or more wins; otherwise there is one pip for each unit of capacity,
    // and none without a hold.
    if (config_->PipCount >= 1)
        pips_ = config_->PipCount;
    else
        pips_ = cargo_ != nullptr ? cargo_->Config().Capacity : 0;
}

std::string CargoPipsDecoration::PipSequence(int32_t index) const {
    // Also guards the division below, since pips_ is 0 for a hold without capacity when no count
    // is configured.
    if (cargo_ == nullptr || pips_ < 1) return config_->EmptySequence;
    // Scales the pip to a position in the hold's weight, rounding down. It multiplies first, in 64
    // bits, to keep precision: with capacity 10 and 5 pips, pip 3 stands at 6.
    int64_t position = int64_t{index} * cargo_->Config().Capacity / pips_;
    // Takes off the weight of each piece until the position falls inside one. With weights 4 and
    // 3, position 6 becomes 2 and lies in the second piece; position 8 passes both, so its pip is
    // empty. A piece of weight 0 never claims a pip.
    for (const std::shared_ptr<SimEntity>& piece : cargo_->Contents()) {
        const int32_t weight = CargoHold::WeightOf(*piece);
        if (position < weight) {
            const PassengerWeightConfig* passenger = CargoHold::PassengerConfigOf(*piece);
            // A pip type without an entry in PipTypeSequences falls through to the full sequence.
            if (passenger != nullptr && !passenger->PipType.empty())
                if (const std::string* sequence = config_->PipTypeSequences.Find(passenger->PipType)) return *sequence;
            return config_->FullSequence;
        }
        position -= weight;
    }
    return config_->EmptySequence;
}

Generator<RenderablePtr> CargoPipsDecoration::RenderAt(const SimEntity& entity, WorldRenderer& renderer,
                                                       Int2Pair point) {
    // Without a hold no row is drawn at all, even when PipCount is set.
    if (cargo_ == nullptr) co_return;
    const CargoPipsDecorationConfig& c = *config_;
    // The callback holds this object's pointer, so the decoration must outlive the walk over the
    // returned sequence.
    Generator<RenderablePtr> pips =
        PipRow::Render(PipRow{c.EmptySequence, c.Palette, c.PipSpacing}, *animation_, entity, renderer, point, pips_,
                       [this](int64_t i) { return PipSequence(static_cast<int32_t>(i)); });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& CargoPipsDecoration::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CargoPipsDecoration>("CargoPipsDecoration").Base<DecorationComponent>();
    return info;
}

} // namespace Veltor::Common
