/*
 * Launches a missile at a target position, together with an optional area reveal and an optional
 * marker that follows the missile's progress. Loading the rules resolves the weapon and rejects
 * timings the effects could not use; CarryOut then turns a command into a target position, and
 * FireAt builds the effects from the config. FireAt only queues them: they enter the world through
 * frame-end tasks, and from then on the world owns them. Those tasks and the marker's progress
 * function refer to the config, the owner, the world and the missile by address, so lifetimes
 * matter when changing this code.
 */
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Effects/LaunchEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

#include <cstdint>

#include <memory>
#include <optional>

namespace Veltor::Common {

void ProjectileLaunchAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    if (!TrailImage.empty() && TrailSequences.empty())
        throw ContentError(fmt::format("The ProjectileLaunchAbilityConfig of '{}' has a trail image but no trail "
                                       "sequences.",
                                       owner.Name));
    // FireAt throws while this pointer is null, so a config has to pass through here before its
    // ability can launch. Only the address is kept; the weapon itself stays with the rules.
    ProjectileWeapon = &ResolveWeaponName(rules.Weapons(), ProjectileType);
    if (FlightTime < 1)
        throw ContentError(fmt::format("The ProjectileLaunchAbilityConfig of '{}' has a FlightTime of {}; a flight "
                                       "lasts at least one tick.",
                                       owner.Name, FlightTime));
    // Worked out in 64 bits: a sum or difference past the int32 range is as
    // wrong as a negative one.
    const int64_t delay = int64_t{FlightTime} - RevealLead;
    // With the defaults, a flight of 400, a lead of 25 and a hold of 25, the delay is 375 and the
    // duration 50. A lead of 401 would give a delay of -1 and is refused, while a lead of 400
    // gives 0 and passes.
    const int64_t duration = int64_t{RevealLead} + RevealHold;
    // Without a reveal radius the timings are not checked, which is enough because FireAt reads
    // them only when there is a reveal. Passing this test also means that RevealDelay and
    // RevealDuration, which repeat the sums in 32 bits, cannot overflow.
    if (RevealRadius != WorldLength::Zero && (delay < 0 || duration < 0 || delay > INT32_MAX || duration > INT32_MAX))
        throw ContentError(fmt::format("The ProjectileLaunchAbilityConfig of '{}' reveals from {} ticks after the "
                                       "launch for {} ticks; neither may be negative.",
                                       owner.Name, delay, duration));
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> ProjectileLaunchAbilityConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ProjectileLaunchAbility>(context.Entity(), *this);
}

const TypeInfo& ProjectileLaunchAbilityConfig::StaticType() {
    using C = ProjectileLaunchAbilityConfig;
    // The sequence markers refer to fields by their registered names, as plain strings the
    // compiler does not check, so renaming a field means changing its marker too. ProjectileWeapon
    // is not registered because it is derived from ProjectileType.
    static const TypeInfo& info = TypeInfo::Describe<C>("ProjectileLaunchAbilityConfig")
                                      .Base<ChargedAbilityConfig>()
                                      .Field("ProjectileType", &C::ProjectileType)
                                      .Field("EffectImage", &C::EffectImage)
                                      .Field("ClimbSequence", &C::ClimbSequence)
                                      .Field("FallSequence", &C::FallSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("TrailImage", &C::TrailImage)
                                      .Field("TrailSequences", &C::TrailSequences)
                                      .Marker(SequenceReferenceMarker{"ClimbSequence", "EffectImage", false, true})
                                      .Marker(SequenceReferenceMarker{"FallSequence", "EffectImage", false, true})
                                      .Marker(SequenceReferenceMarker{"TrailSequences", "TrailImage", false, true})
                                      .Field("TrailPalette", &C::TrailPalette)
                                      .Field("RingRadii", &C::RingRadii)
                                      .Field("LaunchDelay", &C::LaunchDelay)
                                      .Field("LaunchOffset", &C::LaunchOffset)
                                      .Field("ImpactHeight", &C::ImpactHeight)
                                      .Field("RemoveOnEarlyImpact", &C::RemoveOnEarlyImpact)
                                      .Field("OwnerPalette", &C::OwnerPalette)
                                      .Field("TrailDelay", &C::TrailDelay)
                                      .Field("TrailInterval", &C::TrailInterval)
                                      .Field("TrailUsePlayerPalette", &C::TrailUsePlayerPalette)
                                      .Field("FlightTime", &C::FlightTime)
                                      .Field("FallSpeed", &C::FallSpeed)
                                      .Field("LaunchFromOrigin", &C::LaunchFromOrigin)
                                      .Field("MarkerLead", &C::MarkerLead)
                                      .Field("RevealRadius", &C::RevealRadius)
                                      .Field("RevealAsVision", &C::RevealAsVision)
                                      .Field("RevealRelationshipMask", &C::RevealRelationshipMask)
                                      .Field("RevealLead", &C::RevealLead)
                                      .Field("RevealHold", &C::RevealHold)
                                      .Field("RingColour", &C::RingColour)
                                      .Field("RingWidth", &C::RingWidth)
                                      .Field("RingBorderColour", &C::RingBorderColour)
                                      .Field("RingBorderWidth", &C::RingBorderWidth)
                                      .Creatable();
    return info;
}

// Only the config's address is kept, so the config must outlive the ability.
ProjectileLaunchAbility::ProjectileLaunchAbility(SimEntity& entity, const ProjectileLaunchAbilityConfig& config)
    : ChargedAbility(entity, config), config_(&config) {}

void ProjectileLaunchAbility::OnCreated(SimEntity& entity) {
    // The lookup is done once and may find nothing; LaunchPoint then falls back to the world
    // origin.
    modelFrame_ = entity.GetOrDefault<ModelFrameView>();
    ChargedAbility::OnCreated(entity);
}

void ProjectileLaunchAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    ChargedAbility::CarryOut(entity, command, manager);
    AnnounceUse();
    // A command without a target centre skips only the launch: by this point the shared part and
    // the use notice have already happened.
    if (const std::optional<Int3Position> target = TargetCentre(command.Target())) FireAt(entity, *target);
}

std::string ProjectileLaunchAbility::LaunchPalette(const SimEntity& entity) const {
    // FireAt has already turned away an entity without an owner, so the null test matters for
    // other callers. With OwnerPalette set, a palette "effect" and an owner named "north" give
    // "effectnorth".
    if (!config_->OwnerPalette || entity.Owner() == nullptr) return config_->Palette;
    return config_->Palette + entity.Owner()->InternalName();
}

std::pair<Int3Position, bool> ProjectileLaunchAbility::LaunchPoint(const SimEntity& entity) const {
    // The flag returned with the position becomes SkipClimb in FireAt. LaunchOffset is ignored in
    // this case, since there is no model frame to turn it or the origin was asked for.
    if (config_->LaunchFromOrigin || modelFrame_ == nullptr) return {Int3Position::Zero, true};
    return {entity.CenterPosition() + modelFrame_->LocalToWorld(config_->LaunchOffset), false};
}

std::function<float()> ProjectileLaunchAbility::ProgressOf(const SimulationWorld& world, const LaunchEffect& missile) {
    return [world = &world, missile = &missile] {
        // The marker may still hold this function after the missile has been destroyed, so the
        // stored address is first looked for among the world's effects and read only on a match.
        // The same search answers 1 while the missile is still queued. Each call walks the effects
        // list until it finds a match. The world is held by address as well and must outlive the
        // function.
        for (const std::unique_ptr<WorldEffect>& effect : world->Effects())
            if (effect.get() == missile) return missile->Progress();
        return 1.0f;
    };
}

void ProjectileLaunchAbility::FireAt(SimEntity& entity, Int3Position target) {
    SimulationWorld& world = entity.World();
    ParticipantObject* owner = entity.Owner();
    const WeaponDefinition* weapon = config_->ProjectileWeapon;
    // The effects below take the owner by reference, so an entity without one launches nothing.
    // This comes before the weapon check, so such an entity returns quietly even if the weapon was
    // never resolved.
    if (owner == nullptr) return;
    if (weapon == nullptr)
        throw InvalidOperationError(fmt::format(
            "The projectile type '{}' was never resolved: the rules were not loaded.", config_->ProjectileType));
    const SequenceCache* sequences = ShownSequences(world);
    // The missile and the marker are built from the sequences, so a world without them gets no
    // launch at all, and that includes the reveal, which uses no sprites.
    if (sequences == nullptr) {
        WriteLogLine("debug",
                     fmt::format("A world that shows no sprites cannot launch '{}'.", config_->ProjectileType));
        return;
    }

    const auto [source, fromOrigin] = LaunchPoint(entity);
    LaunchEffectSettings settings;
    settings.Image = config_->EffectImage;
    settings.Palette = LaunchPalette(entity);
    settings.ClimbSequence = config_->ClimbSequence;
    settings.FallSequence = config_->FallSequence;
    settings.Source = source;
    settings.Target = target;
    settings.ImpactHeight = config_->ImpactHeight.Length;
    settings.RemoveOnEarlyImpact = config_->RemoveOnEarlyImpact;
    settings.FallSpeed = config_->FallSpeed;
    settings.LaunchDelay = config_->LaunchDelay;
    settings.Length = config_->FlightTime;
    settings.SkipClimb = fromOrigin;
    settings.TrailImage = config_->TrailImage;
    settings.TrailSequences = config_->TrailSequences;
    settings.TrailPalette = config_->TrailPalette;
    settings.TrailUsePlayerPalette = config_->TrailUsePlayerPalette;
    settings.TrailDelay = config_->TrailDelay;
    settings.TrailInterval = config_->TrailInterval;
    // A lambda that held the unique_ptr directly could not be copied, so the missile travels to
    // its task in a shared box. Running the task empties the box, so the missile can be handed
    // over only once.
    auto missile = std::make_shared<std::unique_ptr<LaunchEffect>>(
        std::make_unique<LaunchEffect>(*owner, *sequences, *weapon, std::move(settings)));
    // Moving the unique_ptr into the world changes who owns the missile but not its address, so
    // this reference still identifies it after the box has been emptied.
    const LaunchEffect& launched = **missile;
    world.AddFrameEndTask([missile](SimulationWorld& w) { w.AddEffect(std::move(*missile)); });

    const ProjectileLaunchAbilityConfig& c = *config_;
    // The captured c refers to the config itself, not to a local copy, so it stays usable after
    // FireAt returns. The config and the owner must both last until the task runs, because the
    // reveal is built there and not here. With the default timings it covers ticks 375 to 425
    // after the launch, around the end of a 400-tick flight.
    if (c.RevealRadius != WorldLength::Zero)
        world.AddFrameEndTask([&c, owner, target](SimulationWorld& w) {
            w.AddEffect(std::make_unique<TimedRevealEffect>(
                target, c.RevealRadius.Length, c.RevealAsVision ? VisionSourceKind::Vision : VisionSourceKind::Reveal,
                *owner, c.RevealRelationshipMask, c.RevealDelay(), c.RevealDuration()));
        });

    if (c.ShowMarker) {
        // An empty name is turned into no value, so the effect can tell a marker without a symbol
        // from one with a symbol sequence.
        const std::optional<std::string> symbol =
            c.MarkerSymbolSequence.empty() ? std::nullopt : std::optional<std::string>(c.MarkerSymbolSequence);
        // The marker is built now but follows the missile through ProgressOf, not through a direct
        // reference, so it may stay in the world longer than the missile. With a flight of 400 and
        // a marker lead of 25 its countdown is 375 ticks.
        auto marker = std::make_shared<std::unique_ptr<SpriteEffect>>(std::make_unique<SpriteEffect>(
            *owner, *sequences, target, c.MarkerOption, c.MarkerPalette, c.MarkerImage, symbol, c.MarkerSymbolPalette,
            c.MarkerRingSequence, c.MarkerSequence, std::string(), c.MarkerClockSequence, ProgressOf(world, launched),
            c.MarkerValue, c.MarkerCountdown()));
        // This is queued after the missile's own task; until the missile is among the world's
        // effects, the progress function would report 1, as if the flight were over.
        world.AddFrameEndTask([marker](SimulationWorld& w) { w.AddEffect(std::move(*marker)); });
    }
}

const TypeInfo& ProjectileLaunchAbility::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProjectileLaunchAbility>("ProjectileLaunchAbility").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Common
