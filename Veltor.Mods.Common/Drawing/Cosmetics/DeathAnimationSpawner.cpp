/*
 * Turns a kill or a replacement into a queued sprite effect. Both events work out an image, a
 * sequence and a palette from the configuration and the entity, then meet in SpawnEffect, which
 * hands the values to a task the world runs at the end of the frame. The body found in OnCreated
 * supplies the image name, so OnCreated has to run before either event. The done_ flag links the
 * two paths: a replacement sets it, and a later kill stops on it.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DeathAnimationSpawner.h"

#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> DeathAnimationSpawnerConfig::Create(EntityInitContext&) const {
    return std::make_unique<DeathAnimationSpawner>(*this);
}

const TypeInfo& DeathAnimationSpawnerConfig::StaticType() {
    using C = DeathAnimationSpawnerConfig;
    // The markers tag the three fields that hold sequence names as sequence references; they refer
    // to the fields by their quoted names, so the two spellings must agree.
    static const TypeInfo& info = TypeInfo::Describe<C>("DeathAnimationSpawnerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DeathSequence", &C::DeathSequence)
                                      .Field("DeathPalette", &C::DeathPalette)
                                      .Field("AlternateSequence", &C::AlternateSequence)
                                      .Field("AlternatePalette", &C::AlternatePalette)
                                      .Field("SuffixesByDamageType", &C::SuffixesByDamageType)
                                      .Field("UntypedDeathSequence", &C::UntypedDeathSequence)
                                      .Marker(SequenceReferenceMarker{"DeathSequence", "", true})
                                      .Marker(SequenceReferenceMarker{"AlternateSequence"})
                                      .Marker(SequenceReferenceMarker{"UntypedDeathSequence"})
                                      .Field("DeathPalettePrefixFlag", &C::DeathPalettePrefixFlag)
                                      .Field("SuffixByDamageType", &C::SuffixByDamageType)
                                      .Field("AlternatePaletteIsPlayerPalette", &C::AlternatePaletteIsPlayerPalette)
                                      .Field("ZOffset", &C::ZOffset)
                                      .Creatable();
    return info;
}

void DeathAnimationSpawner::OnCreated(SimEntity& entity) {
    // Kept for the component's life and used without a null check by both event handlers.
    entityBody_ = &entity.Get<SpriteBody>();
    ConditionalComponentOf::OnCreated(entity);
}

std::string DeathAnimationSpawner::PaletteFor(const SimEntity& entity, const std::string& palette,
                                              bool playerPalette) const {
    // The owner's name is appended without a separator: "player" and an owner named "p1" give
    // "playerp1". Without an owner the name stays as configured.
    if (!playerPalette || entity.Owner() == nullptr) return palette;
    return palette + entity.Owner()->InternalName();
}

void DeathAnimationSpawner::OnKilled(SimEntity& entity, const DamageEvent& event) {
    // The flag is set by BeforeReplaced alone; a kill reads it and leaves it unchanged.
    if (done_ || IsDisabled()) return;
    const DeathAnimationSpawnerConfig& config = Config();
    // Worked out before the branches because typed and untyped deaths share it; one branch at most
    // moves it away.
    std::string palette = PaletteFor(entity, config.DeathPalette, config.DeathPalettePrefixFlag);
    const DamageKindSet kinds = event.Damage.Kinds();
    // An untyped blow is settled here, whatever SuffixByDamageType says, and draws no random
    // number.
    if (kinds.IsEmpty()) {
        if (!config.UntypedDeathSequence) return;
        SpawnEffect(entity, entity.CenterPosition(), entityBody_->ImageName(entity), *config.UntypedDeathSequence,
                    std::move(palette), config.ZOffset);
        return;
    }
    std::string sequence = config.DeathSequence;
    if (config.SuffixByDamageType) {
        const std::vector<std::string>* suffixes = nullptr;
        // The order of the map decides, not that of the blow: with "fire" listed before "blast", a
        // blow of both kinds takes its suffix from the "fire" list.
        for (const auto& [kind, listed] : config.SuffixesByDamageType) {
            if (kinds.Contains(kind)) {
                suffixes = &listed;
                break;
            }
        }
        // Null means that no kind matched, which differs from a matched kind with an empty list.
        // Leaving here draws nothing from the shared generator.
        if (suffixes == nullptr) return;
        // A kind listed without suffixes shows the plain sequence.
        if (std::optional<std::string> suffix = RandomElementOrDefault(*suffixes, entity.World().SharedRandom()))
            sequence += *suffix;
    }
    SpawnEffect(entity, entity.CenterPosition(), entityBody_->ImageName(entity), std::move(sequence),
                std::move(palette), config.ZOffset);
}

void DeathAnimationSpawner::BeforeReplaced(SimEntity& entity) {
    // Set before the check below, so a replacement without an alternate sequence still silences a
    // later kill.
    done_ = true;
    const DeathAnimationSpawnerConfig& config = Config();
    if (!config.AlternateSequence) return;
    SpawnEffect(entity, entity.CenterPosition(), entityBody_->ImageName(entity), *config.AlternateSequence,
                PaletteFor(entity, config.AlternatePalette, config.AlternatePaletteIsPlayerPalette), config.ZOffset);
}

void DeathAnimationSpawner::SpawnEffect(SimEntity& entity, Int3Position position, std::string image,
                                        std::string sequence, std::string palette, int32_t zOffset) {
    // Read now, so that both trace records carry the same ID and the task needs no access to the
    // entity.
    const int64_t id = static_cast<int64_t>(entity.ID());
    // The trace text has to be built before the capture below moves image and sequence out.
    TraceEventRing::RecordInstant(TraceCategory::ImpactEffect, fmt::format("{}{}/{}", QueuedTraceName, image, sequence),
                                  id, 0);
    // The task captures values and no reference to the entity, which may have moved or gone by the
    // time it runs.
    entity.World().AddFrameEndTask([position, image = std::move(image), sequence = std::move(sequence),
                                    palette = std::move(palette), zOffset, id](SimulationWorld& world) {
        TraceScopeHandle scope = TraceEventRing::BeginScopeWithArgs(
            TraceCategory::ImpactEffect, fmt::format("{}{}/{}", SpawnTraceName, image, sequence), id, zOffset);
        // Looked up when the task runs, not when it is queued; without shown sequences the task
        // ends and adds no effect.
        const SequenceCache* sequences = ShownSequences(world);
        if (sequences == nullptr) return;
        std::unique_ptr<PositionedSpriteEffect> effect =
            PositionedSpriteEffect::AtPosition(position, world, *sequences, image, sequence, palette, false, 0);
        // Has to come before the effect is moved into the world, as the local pointer gives up
        // ownership there.
        effect->SetZOffset(zOffset);
        world.AddEffect(std::move(effect));
    });
}

const TypeInfo& DeathAnimationSpawner::StaticType() {
    // Names ConditionalComponent as the base and leaves the ConditionalComponentOf layer out of
    // the description.
    static const TypeInfo& info = TypeInfo::Describe<DeathAnimationSpawner>("DeathAnimationSpawner")
                                      .Base<ConditionalComponent>()
                                      .Interface<DeathListener>()
                                      .Interface<ReplacementListener>();
    return info;
}

} // namespace Veltor::Common
