/*
 * Keeps a circle turning around an entity and offers it to two render passes. Created gathers the
 * attack components, Tick advances the angle, and each draw request builds a new producer that
 * reads the centre, angle and ranges back from this component. Drawing therefore changes no state
 * here.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RotatingRangeCircle.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBase.h"

namespace Veltor::Common {

std::unique_ptr<Object> RotatingRangeCircleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RotatingRangeCircle>(context.Entity(), *this);
}

const TypeInfo& RotatingRangeCircleConfig::StaticType() {
    using C = RotatingRangeCircleConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("RotatingRangeCircleConfig")
                                      .Base<ComponentConfig>()
                                      .Field("RotationStep", &C::RotationStep)
                                      .Field("Segments", &C::Segments)
                                      .Field("Colour", &C::Colour)
                                      .Field("Width", &C::Width)
                                      .Field("BorderColour", &C::BorderColour)
                                      .Field("BorderWidth", &C::BorderWidth)
                                      .Field("RenderPass", &C::RenderPass)
                                      .Creatable();
    return info;
}

RotatingRangeCircle::RotatingRangeCircle(const SimEntity& entity, const RotatingRangeCircleConfig& config)
    : config_(&config), entity_(&entity) {}

// Until this has run there are no range sources, so the circle has radius zero and is not drawn.
// Clearing first keeps a repeated call from listing an attack component twice. The pointers are
// not owned, so the attack components must outlive their use here.
void RotatingRangeCircle::Created(SimEntity& entity) {
    rangeSources_.clear();
    for (const AttackComponent& attack : entity.All<AttackComponent>()) rangeSources_.push_back(&attack);
}

void RotatingRangeCircle::Tick(SimEntity&) { angle_ = angle_ + config_->RotationStep; }

// The configured pass goes into the style and the requested one goes beside it; the producer
// yields only when they are equal. Both render methods can thus ask without checking, and with
// RenderPass 1 the overlay request comes back empty.
std::shared_ptr<DrawItemProducer> RotatingRangeCircle::Circles(int32_t pass) const {
    SweepCircleStyle style;
    style.Layer = config_->RenderPass;
    style.LineCount = config_->Segments;
    // The step per tick, not the current angle, which the producer fetches separately through
    // Angle().
    style.Turn = config_->RotationStep.Angle();
    style.Colour = config_->Colour;
    style.Width = config_->Width;
    style.ContrastColour = config_->BorderColour;
    style.ContrastWidth = config_->BorderWidth;
    return std::make_shared<SweepCircleProducer>(*this, style, pass);
}

bool RotatingRangeCircle::OwnerVisible() const { return RadiusRingBase::OwnerAlliedWithViewer(*entity_); }

Int3Position RotatingRangeCircle::Centre() const { return entity_->CenterPosition(); }

std::vector<int32_t> RotatingRangeCircle::ArmamentRanges() const {
    std::vector<int32_t> ranges;
    ranges.reserve(rangeSources_.size());
    // Read anew for each request, so a change in an attack's maximum range shows at the next draw.
    for (const AttackComponent* attack : rangeSources_) ranges.push_back(attack->MaximumRange().Length);
    return ranges;
}

RenderableList RotatingRangeCircle::DecorationRenderables(const SimEntity&, WorldRenderer&) {
    return Circles(RotatingRangeCircleConfig::SelectedPass)->Items();
}

RenderableList RotatingRangeCircle::OverlayRenderables(const SimEntity&, WorldRenderer&) {
    return Circles(RotatingRangeCircleConfig::OverlayPass)->Items();
}

const TypeInfo& RotatingRangeCircle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RotatingRangeCircle>("RotatingRangeCircle")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<DecorationProvider>()
                                      .Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
