/*
 * Adds an animated model part to an entity and steps its frames while the entity is high enough
 * above the ground. The constructor registers the part with callbacks that read the live
 * orientation, disabled state and frame, so Tick only has to change frame_ for the picture to
 * follow. The config also builds a preview of the part without an entity, and SaveFrame stores the
 * current frame for a later constructor to read.
 */
#include "Veltor.Mods.Yarv2/Drawing/AirborneModelFrames.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FrameInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

// Runs in the constructor's initialiser list, so the model host must already be on the entity by
// then. Without one the creation fails with an error that names the entity.
Common::ModelPartHost& AirborneFramesHost(const SimEntity& entity) {
    Common::ModelPartHost* host = entity.GetOrDefault<Common::ModelPartHost>();
    if (host == nullptr)
        throw ArgumentError(
            fmt::format("An airborne model animation needs a model body on '{}'.", entity.DescriptorName()), "init");
    return *host;
}

} // namespace

std::unique_ptr<Object> AirborneModelFramesConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AirborneModelFrames>(context, *this);
}

std::vector<Common::ModelPreviewRequest>
AirborneModelFramesConfig::RenderPreview(const Common::EntityPreviewValues& values, TurnAngle facing,
                                         int32_t facingCount) const {
    const auto* frame = values.Descriptor().GetConfigOrDefault<Common::ModelFrameConfig>();
    Common::ModelPreviewRequest part;
    part.Sequence = Sequence;
    // The preview snaps the facing just as the entity's frame config would; without such a config
    // the facing is used as it is.
    part.Rotation = IntRotation::FromYaw(frame != nullptr ? frame->QuantizeFacing(facing, facingCount) : facing);
    part.Frame = values.FrameFor(*this);
    part.CastsShadow = ShowShadow;
    return {part};
}

const TypeInfo& AirborneModelFramesConfig::StaticType() {
    using C = AirborneModelFramesConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AirborneModelFramesConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<Common::ModelPreviewRequestSource>()
                                      .Field("Sequence", &C::Sequence)
                                      .Field("TicksPerFrame", &C::TicksPerFrame)
                                      .Field("ShowShadow", &C::ShowShadow)
                                      .Creatable();
    return info;
}

AirborneModelFrames::AirborneModelFrames(EntityInitContext& init, const AirborneModelFramesConfig& config)
    : ConditionalComponent(&config), settings_(&config), host_(&AirborneFramesHost(init.Entity())) {
    frameCount_ = host_->SequenceFrameCount(config.Sequence);
    // The frame wraps at the count: a model without frames has none to show.
    if (frameCount_ < 1)
        throw ContentError(
            fmt::format("AirborneModelFrames: the model of sequence '{}' has no frames.", config.Sequence));
    // A starting frame past the end wraps: frame 10 of a model with 8 frames becomes 2. Without a
    // FrameInit for this config the animation starts at frame 0.
    frame_ = static_cast<int32_t>(init.GetValueOr<Common::FrameInit>(&config, 0u) % static_cast<uint32_t>(frameCount_));
    const SimEntity* entity = &init.Entity();
    const Common::ModelFrameView* body = entity->GetOrDefault<Common::ModelFrameView>();
    // The callbacks hold the entity, the body and this component by address, so none of them may
    // go away or move while the part is in use. The body is looked up once and may be null, in
    // which case the orientation is used unsnapped.
    part_ = host_->AddModelPart(
        config.Sequence, {},
        [entity, body] {
            const IntRotation orientation = entity->Orientation();
            return body != nullptr ? body->QuantizeRotation(orientation) : orientation;
        },
        [this] { return IsDisabled(); }, [this] { return static_cast<uint32_t>(frame_); }, config.ShowShadow);
}

// The body's part dies with the entity, as this component does.
AirborneModelFrames::~AirborneModelFrames() = default;

void AirborneModelFrames::Tick(SimEntity& entity) {
    // While disabled, both the frame and the tick count stand still, and the animation later
    // resumes where it stopped.
    if (IsDisabled()) return;
    const GridMap* map = entity.World().Map();
    const Int3Position centre = entity.CenterPosition();
    // Without a map there is no terrain to measure from, so the plain Z stands in for the height.
    const int32_t height = map != nullptr ? map->HeightAboveTerrain(centre) : centre.Z;
    // Ticks at or below the altitude limit are not counted, but the count isn't reset either. With
    // TicksPerFrame 3, two ticks in the air, a landing and one more tick in the air advance the
    // frame.
    if (height > AltitudeComponentConfig::DefaultAirborneAltitude) ++ticks_;
    if (ticks_ < settings_->TicksPerFrame) return;
    ticks_ = 0;
    // The frame stays within 0 and frameCount_ - 1: with 4 frames, 3 is followed by 0.
    frame_ = frame_ + 1 == frameCount_ ? 0 : frame_ + 1;
}

void AirborneModelFrames::SaveFrame(TypeIndexedSet& inits) const {
    // The value is tied to this component's config, the same key the constructor looks it up by,
    // so several of these on one entity keep their frames apart.
    inits.Add(std::make_shared<Common::FrameInit>(*settings_, static_cast<uint32_t>(frame_)));
}

IntRect AirborneModelFrames::ScreenBounds(const SimEntity& entity, const WorldProjection& projection) const {
    // The bounds cover this one part, found by the handle that AddModelPart returned, at the
    // entity's present centre.
    return host_->PartScreenBounds(part_, entity.CenterPosition(), projection);
}

const TypeInfo& AirborneModelFrames::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AirborneModelFrames>("AirborneModelFrames")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Yarv2
