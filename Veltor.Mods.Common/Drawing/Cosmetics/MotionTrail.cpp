/*
 * Feeds one body point a tick into a shared trail draw item and hands that same item to the
 * renderer. Colours are worked out once, on construction, and reused whenever a trail is built,
 * both at the start and on Reset. OnCreated must run before Tick has any effect, because the
 * points are placed through the model frame it fetches.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/MotionTrail.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

namespace Veltor::Common {

// Alpha goes in the top byte and the mask keeps the sign bits of a negative StartRgb out of it: -1
// with alpha 128 gives 0x80FFFFFF. Alpha is meant to lie in 0..255, since higher bits are lost in
// the shift.
ArgbColor MotionTrailConfig::StartColour() const noexcept {
    return ArgbColor(static_cast<uint32_t>(StartAlpha) << 24 | (static_cast<uint32_t>(StartRgb) & 0xFFFFFFu));
}

ArgbColor MotionTrailConfig::EndColour() const noexcept {
    // The fallback is the packed start colour, whose alpha the mask below strips, so the end still
    // fades to its own EndAlpha: a start of 0xFF336699 with EndAlpha 0 ends as 0x00336699.
    const uint32_t rgb = EndRgb ? static_cast<uint32_t>(*EndRgb) : StartColour().Argb;
    return ArgbColor(static_cast<uint32_t>(EndAlpha) << 24 | (rgb & 0xFFFFFFu));
}

std::unique_ptr<Object> MotionTrailConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MotionTrail>(context.Entity(), *this);
}

const TypeInfo& MotionTrailConfig::StaticType() {
    using C = MotionTrailConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MotionTrailConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<ModelFrameConfig>())
                                      .Field("LocalOffset", &C::LocalOffset)
                                      .Field("DepthValue", &C::DepthValue)
                                      .Field("HistoryLength", &C::HistoryLength)
                                      .Field("HistoryExtra", &C::HistoryExtra)
                                      .Field("StartThickness", &C::StartThickness)
                                      .Field("EndThickness", &C::EndThickness)
                                      .Field("StartRgb", &C::StartRgb)
                                      .Field("StartFlag", &C::StartFlag)
                                      .Field("StartAlpha", &C::StartAlpha)
                                      .Field("EndRgb", &C::EndRgb)
                                      .Field("EndFlag", &C::EndFlag)
                                      .Field("EndAlpha", &C::EndAlpha)
                                      .Creatable();
    return info;
}

// MakeTrail reads both colours, so trail_ has to stay declared after them in the class: members
// are initialised in declaration order.
MotionTrail::MotionTrail(const SimEntity& entity, const MotionTrailConfig& config)
    : ConditionalComponentOf(&config), startColour_(config.StartColour()), endColour_(config.EndColour()),
      trail_(MakeTrail(entity)) {}

MotionTrail::~MotionTrail() = default;

std::shared_ptr<TrailDrawItem> MotionTrail::MakeTrail(const SimEntity& entity) const {
    const MotionTrailConfig& c = Config();
    // The entity owns this component and so the trail: the trail's pointer
    // to it must not own it back.
    std::shared_ptr<const SimEntity> colourSource(std::shared_ptr<const SimEntity>(), &entity);
    return std::make_shared<TrailDrawItem>(entity.World(), std::move(colourSource), startColour_, c.StartFlag,
                                           endColour_, c.EndRgb ? c.EndFlag : c.StartFlag, c.StartThickness,
                                           c.EndThickness.value_or(c.StartThickness), c.HistoryLength, c.HistoryExtra,
                                           c.DepthValue);
}

void MotionTrail::OnCreated(SimEntity& entity) {
    bodyFrame_ = &entity.Get<ModelFrameView>();
    ConditionalComponentOf::OnCreated(entity);
}

void MotionTrail::Tick(SimEntity& entity) {
    if (bodyFrame_ == nullptr) return;
    // The offset is turned by the quantised orientation, then taken from the body's frame to world
    // axes, and only then added to the centre. Using the raw orientation would let the point drift
    // from the body frame's quantised facing.
    const IntRotation rotation = bodyFrame_->QuantizeRotation(entity.Orientation());
    trail_->Push(entity.CenterPosition() + bodyFrame_->LocalToWorld(Config().LocalOffset.Rotate(rotation)));
}

RenderableList MotionTrail::Renderables(const SimEntity&, const WorldDrawView&) const {
    // Tick goes on recording while the component is disabled, so enabling it shows the recent path
    // at once.
    if (IsDisabled()) return {};
    return {trail_};
}

// Replaces the item instead of emptying it; a holder of the old shared pointer keeps the old
// points.
void MotionTrail::Reset(const SimEntity& entity) { trail_ = MakeTrail(entity); }

const TypeInfo& MotionTrail::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MotionTrail>("MotionTrail")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<RenderSource>();
    return info;
}

} // namespace Veltor::Common
