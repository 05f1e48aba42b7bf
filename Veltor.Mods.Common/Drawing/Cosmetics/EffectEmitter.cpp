/*
 * Checks an emitter's configuration and queues the spawning of its effects over time. The
 * constructor copies the configuration into settings_ and draws one offset, and OnCreated looks
 * for a FacingMover. Tick then passes its gates, the world and enabled check, the tick budget and
 * the delay countdown, before it queues a task with those values. The offset comes from the
 * world's shared generator, while delays and random facings come from its local one.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/EffectEmitter.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The draw helpers take the first two values as a range (any further ones
// are ignored).
template <class T, class Value>
void CheckRange(const char* field, const std::vector<T>& range, Value value) {
    // Ranges of no value or one have nothing to compare. Equal ends pass: 3 to 3 is accepted,
    // while 5 to 3 throws.
    if (range.size() < 2 || value(range[1]) >= value(range[0])) return;
    throw ContentError(
        fmt::format("An effect emitter's {} runs down from {} to {}.", field, value(range[0]), value(range[1])));
}

} // namespace

void EffectEmitterConfig::Validate() const {
    const auto plain = [](int32_t v) { return v; };
    const auto length = [](WorldLength v) { return v.Length; };
    CheckRange("LifetimeRange", LifetimeRange, plain);
    CheckRange("DelayRange", DelayRange, plain);
    CheckRange("SpreadRangeA", SpreadRangeA, length);
    CheckRange("SpreadRangeB", SpreadRangeB, length);
    // Each axis is compared on its own, since an offset has no single order: (1, 5, 0) to (4, 2,
    // 0) passes on X and throws on Y.
    CheckRange("OffsetRange (X)", OffsetRange, [](Int3Offset v) { return v.X; });
    CheckRange("OffsetRange (Y)", OffsetRange, [](Int3Offset v) { return v.Y; });
    CheckRange("OffsetRange (Z)", OffsetRange, [](Int3Offset v) { return v.Z; });
    if (SequenceNames.empty()) throw ContentError("An effect emitter's SequenceNames names no sequence.");
}

void EffectEmitterConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // Runs after the base class has handled the hook, and reports a bad range while the rules
    // load, before an emitter is built from it.
    Validate();
}

std::unique_ptr<Object> EffectEmitterConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EffectEmitter>(context.Entity(), *this);
}

const TypeInfo& EffectEmitterConfig::StaticType() {
    using C = EffectEmitterConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("EffectEmitterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("LifetimeRange", &C::LifetimeRange, FieldOptions::RequiredField())
                                      .Field("OffsetRange", &C::OffsetRange)
                                      .Field("SpreadRangeA", &C::SpreadRangeA)
                                      .Field("SpreadRangeB", &C::SpreadRangeB)
                                      .Field("DelayRange", &C::DelayRange)
                                      .Field("ImageName", &C::ImageName)
                                      .Field("SequenceNames", &C::SequenceNames)
                                      .Marker(SequenceReferenceMarker{"SequenceNames", "ImageName", false, true})
                                      .Field("PaletteName", &C::PaletteName)
                                      .Field("TickLimit", &C::TickLimit)
                                      .Field("RandomFacing", &C::RandomFacing)
                                      .Field("EffectPairA", &C::EffectPairA)
                                      .Field("EffectPairB", &C::EffectPairB)
                                      .Field("OwnerPalette", &C::OwnerPalette)
                                      .Creatable();
    return info;
}

EffectEmitter::EffectEmitter(SimEntity& entity, const EffectEmitterConfig& config) : ConditionalComponentOf(&config) {
    // Checked again here, which also covers a configuration whose load hook did not run. It comes
    // before the offset draw, so a bad configuration throws without advancing the shared
    // generator.
    config.Validate();
    settings_.Image = config.ImageName;
    settings_.Sequences = config.SequenceNames;
    settings_.Palette = config.PaletteName;
    settings_.UsePlayerPalette = config.OwnerPalette;
    settings_.LifetimeRange = config.LifetimeRange;
    // The names change on the way: SpreadRangeA becomes the speed range and SpreadRangeB the rise
    // range.
    settings_.SpeedRange = config.SpreadRangeA;
    settings_.RiseRange = config.SpreadRangeB;
    // The Spread setting comes from EffectPairA, not from the SpreadRange fields; EffectPairB
    // gives the turn interval.
    settings_.Spread = config.EffectPairA;
    settings_.TurnInterval = config.EffectPairB;
    // Drawn once, so this emitter uses the same offset for all its spawns.
    offset_ = PickFromOffsetRange(&entity.World().SharedRandom(), config.OffsetRange);
}

void EffectEmitter::OnCreated(SimEntity& entity) {
    // Stays null for an entity without a FacingMover, a case Tick allows for.
    facing_ = entity.GetOrDefault<FacingMover>();
    ConditionalComponentOf::OnCreated(entity);
}

void EffectEmitter::Tick(SimEntity& entity) {
    if (!entity.InWorld() || IsDisabled()) return;
    // The budget counts ticks, not spawns, so ticks spent waiting for the delay use it up too.
    // With remaining_ at 2, this tick and the next may emit and the third returns. A TickLimit of
    // 0 or less sets no limit.
    if (Config().TickLimit > 0) {
        remaining_ -= 1;
        if (remaining_ < 0) return;
    }
    // A drawn delay of 2 goes to 1, 0 and -1, so the third tick after the draw emits; a delay of 0
    // emits again on the next tick.
    countdown_ -= 1;
    if (countdown_ >= 0) return;
    SimulationWorld& world = entity.World();
    MtRandom& local = world.LocalRandom();
    countdown_ = PickFromIntRange(&local, Config().DelayRange);
    // An entity without a FacingMover gets a random facing even when RandomFacing is off. The
    // generator is drawn from just in the random case.
    const TurnAngle facing =
        !Config().RandomFacing && facing_ != nullptr ? facing_->Facing() : TurnAngle::FromFacing(local.Next(256));
    // Facing and shown sequences are read now and passed along, while the spawning itself waits
    // for the end of the frame.
    world.AddFrameEndTask(SpawnSpreadTask(entity, settings_, offset_, facing, ShownSequences(world)));
}

const TypeInfo& EffectEmitter::StaticType() {
    // Lists TickingComponent as an interface beside the conditional base; ConditionalComponentOf
    // itself is not named.
    static const TypeInfo& info =
        TypeInfo::Describe<EffectEmitter>("EffectEmitter").Base<ConditionalComponent>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
