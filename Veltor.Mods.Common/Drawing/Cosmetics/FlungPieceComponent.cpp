/*
 * Works out a piece's whole flight when the component is made, then plays it back one step a tick.
 * The constructor settles the ends, pitch, step count and first spin; Tick only moves Offset and
 * Rotation along that plan. The animation reads those two fields through callbacks that capture
 * this component, so it must stay at one address while they are in use.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/FlungPieceComponent.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/FacingProvider.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The spin draw averages two samples of -1024..1023, so small spins come
// up more often than wild ones.
constexpr int32_t SpinSamples = 2;

// Equal bounds pass; a maximum of 256 under a minimum of 768 throws.
void CheckRange(const char* lowName, int32_t low, const char* highName, int32_t high) {
    if (high < low)
        throw ContentError(
            fmt::format("A flung piece's {} ({}) lies below its {} ({}).", highName, high, lowName, low));
}

} // namespace

void FlungPieceComponentConfig::Validate() const {
    if (Speed < 1) throw ContentError(fmt::format("A flung piece's Speed ({}) must be at least 1.", Speed));
    CheckRange("MinDistance", MinDistance, "MaxDistance", MaxDistance);
    CheckRange("MinPitch", MinPitch.Angle(), "MaxPitch", MaxPitch.Angle());
}

void FlungPieceComponentConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { Validate(); }

std::unique_ptr<Object> FlungPieceComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FlungPieceComponent>(context, *this);
}

const TypeInfo& FlungPieceComponentConfig::StaticType() {
    using C = FlungPieceComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FlungPieceComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Marker(DependsOnConfig::Of<ModelFrameConfig>())
                                      .Field("Sequence", &C::Sequence, FieldOptions::RequiredField())
                                      .Field("Offset", &C::Offset)
                                      .Field("MinDistance", &C::MinDistance)
                                      .Field("MaxDistance", &C::MaxDistance)
                                      .Field("MinPitch", &C::MinPitch)
                                      .Field("MaxPitch", &C::MaxPitch)
                                      .Field("Speed", &C::Speed)
                                      .Field("Spin", &C::Spin)
                                      .Creatable();
    return info;
}

FlungPieceComponent::FlungPieceComponent(EntityInitContext& context, const FlungPieceComponentConfig& config)
    : FlungPieceComponent(context, config, ProcessRandom()) {}

FlungPieceComponent::FlungPieceComponent(EntityInitContext& context, const FlungPieceComponentConfig& config,
                                         MtRandom& random) {
    // Checked again here, so that a config that never went through RuleSetLoaded cannot bring a
    // zero Speed to the division below.
    config.Validate();
    SimEntity& entity = context.Entity();
    SpriteBody& body = entity.Get<SpriteBody>();
    const ModelFrameView& view = entity.Get<ModelFrameView>();

    const TurnAngle facing = FacingProvider::CreationFacing(context.Inits(), DefaultFacing);
    Rotation = FacingProvider::FromCreationValues(context.Inits(), config, DefaultFacing)();
    // The draws run in a fixed order: yaw, distance, pitch, spin. Reordering them changes the
    // flight that a given generator state produces. The yaw does not depend on the entity's
    // facing.
    const TurnAngle flightYaw(random.Next(1024));
    const int32_t distance = random.Next(config.MinDistance, config.MaxDistance);
    // Only the starting offset turns with the entity, by its quantised facing. Offset begins at
    // Start, so the piece is in place before the first tick.
    Start = Offset = config.Offset.Rotate(view.QuantizeRotation(IntRotation::FromYaw(facing)));
    End = Start + Int3Offset(distance, 0, 0).Rotate(IntRotation::FromYaw(flightYaw));
    Pitch = TurnAngle(random.Next(config.MinPitch.Angle(), config.MaxPitch.Angle()));
    // A length of 600 at Speed 75 gives 8 steps. The arc's height adds nothing, since End lies
    // level with Start.
    Steps = Divide((End - Start).Length(), config.Speed);
    const SpinStart spin = SpinFromDraw(config.Spin, WorldLength::FromRandomSamples(random, SpinSamples).Length);
    Spin = spin.Spin;
    SpinSign = spin.Sign;

    const SimulationWorld& world = entity.World();
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr) return;
    animation_ = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, body.ImageName(entity),
                                                   [this] { return Rotation; });
    // Once: the piece keeps its last frame where it lands.
    animation_->Play(config.Sequence);
    // Holds a reference to animation_, which is declared before it and so is destroyed after it.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, [this](Int3Position) { return Offset; }, OffsetAnimation::DisabledCheck{});
    body.AddAnimation(*placed_);
}

// The sprite body's entry dies with the entity, as this component does.
FlungPieceComponent::~FlungPieceComponent() = default;

FlungPieceComponent::SpinStart FlungPieceComponent::SpinFromDraw(TurnAngle spin, int32_t draw) noexcept {
    // Size and sign are kept apart so that Tick can shrink the spin towards zero whichever way it
    // turns. A spin of 60 with a draw of -512 gives -30, returned as 30 and -1.
    const int32_t turn = spin.Angle() * draw / 1024;
    return {TurnAngle(turn < 0 ? -turn : turn), turn < 0 ? -1 : 1};
}

void FlungPieceComponent::Tick(SimEntity&) {
    // Also covers a flight of zero steps, which would otherwise hand LerpQuadratic a step count of
    // zero.
    if (Step >= Steps) return;
    // Uses Step before advancing it: the first tick shows step 0, and of 8 steps the last shown is
    // step 7, where the piece then rests.
    Offset = Int3Offset::LerpQuadratic(Start, End, Pitch, Step, Steps);
    Step += 1;
    Rotation = Rotation + TurnAngle(Spin.Angle() * SpinSign);
    // Whole-number division brings the spin to a full stop: 60, 54, 48, 43 and so on, until 1 * 90
    // / 100 gives 0. The turn above comes first, so the opening tick uses the undiminished spin.
    Spin = TurnAngle(Spin.Angle() * 90 / 100);
}

const TypeInfo& FlungPieceComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FlungPieceComponent>("FlungPieceComponent").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
