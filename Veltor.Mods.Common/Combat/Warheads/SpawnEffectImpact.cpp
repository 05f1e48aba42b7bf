/*
 * Decides whether an impact may show anything at its point, then queues a sprite and plays a
 * sound. DoImpact takes the verdict of TestEntitiesAt first and asks IsValidAgainstTerrain only
 * when no hit shape covers the point. The sprite is built later, in a frame-end task working on
 * captured copies, while the sound plays at once, at the position the sprite branch may have
 * moved. Random draws are split between the world's local and shared generators, so moving a draw
 * changes the sequence the later ones see.
 */
#include "Veltor.Mods.Common/Combat/Warheads/SpawnEffectImpact.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/OccupancyRadii.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"

namespace Veltor::Common {

namespace {

// The truncated mean of two draws of -1024..1023 per axis, X first; Z 0.
Int3Offset ScatterOffset(MtRandom& random) {
    // Each masked draw lies in 0..2047 before 1024 is taken off. Draws of 100 and 1500 become -924
    // and 476, sum to -448 and give -224. Averaging two draws makes small offsets likelier than
    // large ones, and each call uses four draws of the generator.
    int32_t axis[2];
    for (int32_t& value : axis) {
        int32_t sum = 0;
        for (int i = 0; i < 2; ++i) sum += (random.Next() & 2047) - 1024;
        value = sum / 2;
    }
    return Int3Offset(axis[0], axis[1], 0);
}

TargetTypeSet AirTypes() {
    static const TargetTypeSet air{SpawnEffectImpact::AirTargetType};
    return air;
}

} // namespace

const TypeInfo& SpawnEffectImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnEffectImpact>("SpawnEffectWarhead")
                                      .Base<WarheadDefinition>()
                                      .Marker(SequenceReferenceMarker{"Sequences", "Image"})
                                      .Field("Sequences", &SpawnEffectImpact::Sequences)
                                      .Field("Image", &SpawnEffectImpact::Image)
                                      .Field("Palette", &SpawnEffectImpact::Palette)
                                      .Field("Sounds", &SpawnEffectImpact::Sounds)
                                      .Field("UsesOwnerPalette", &SpawnEffectImpact::UsesOwnerPalette)
                                      .Field("AtGroundLevel", &SpawnEffectImpact::AtGroundLevel)
                                      .Field("SoundChance", &SpawnEffectImpact::SoundChance)
                                      .Field("TestEntities", &SpawnEffectImpact::TestEntities)
                                      .Field("Inaccuracy", &SpawnEffectImpact::Inaccuracy)
                                      .Creatable();
    return info;
}

ImpactRecorder& SpawnEffectImpact::Recorder() const {
    return recorder_ != nullptr ? *recorder_ : ImpactRecorder::Shared();
}

// The relation is tested first, so a victim whose owner is ruled out fails without its target
// types being collected. Those types come from enabled components only, so the answer can change
// as components are switched on and off.
bool SpawnEffectImpact::IsValidAgainst(const SimEntity& victim, const SimEntity& source) const {
    if (!RelationAllowed(source, victim.Owner())) return false;
    return IsValidTarget(victim.CollectFromEnabledComponents());
}

int32_t SpawnEffectImpact::TestEntitiesAt(SimulationWorld& world, Int3Position position,
                                          const SimEntity& source) const {
    bool invalidHit = false;
    const SimEntity* worldEntity = world.WorldEntity();
    const OccupancyRadii* radii = worldEntity != nullptr ? worldEntity->GetOrDefault<OccupancyRadii>() : nullptr;
    // The circle only gathers candidates; the hit shapes decide below. A reach smaller than the
    // largest body would miss an entity whose centre is far off but whose shape still covers the
    // point.
    const int32_t reach = radii != nullptr ? radii->LargestEntityRadius() : EntityReach;
    for (SimEntity* entity : world.FindEntitiesInCircle(position, reach)) {
        if (!AffectsSource && entity == &source) continue;
        bool covers = false;
        for (const HitShapeHolder& shape : entity->All<HitShapeHolder>()) {
            // A distance below 1 counts as covering the point, and one enabled shape that passes
            // is enough.
            if (!shape.IsHitShapeDisabled() && shape.DistanceFromEdge(*entity, position) < 1) {
                covers = true;
                break;
            }
        }
        if (!covers) continue;
        // A valid entity ends the search, while an invalid one is only remembered. The order of
        // the entities therefore does not matter: a valid and an invalid one both covering the
        // point give 2.
        if (IsValidAgainst(*entity, source)) return 2;
        invalidHit = true;
    }
    return invalidHit ? 1 : 0;
}

bool SpawnEffectImpact::IsValidAgainstTerrain(const SimulationWorld& world, Int3Position position) const {
    const GridMap* map = world.Map();
    if (map == nullptr) return false;
    const PackedCell cell = map->CellOfPosition(position);
    if (!map->Contains(cell)) return false;
    // A point exactly at AirThreshold still counts as terrain. The air case is settled before the
    // map's rules are needed, so a map without rules can still accept a hit in the air.
    if (map->HeightAboveTerrain(position) > AirThreshold.Length) return IsValidTarget(AirTypes());
    if (map->Rules() == nullptr) return false;
    return IsValidTarget(
        TargetTypeSet::FromKnownNames(map->Rules()->TileSet().TerrainTargetTypes(map->TerrainTypeIndexOfCell(cell))));
}

void SpawnEffectImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    // Tested before the firer, so an impact without a target returns quietly even when the firer
    // is null.
    if (target.Kind() == TargetKind::None) return;
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity& source = *args.firer;
    SimulationWorld& world = source.World();
    Int3Position position = target.CenterPosition();

    // With TestEntities off, 0 stands for "nothing covered", which leaves the decision to the
    // terrain test alone.
    const int32_t hit = TestEntities ? TestEntitiesAt(world, position, source) : 0;
    if (hit == 1) return;
    if (hit == 0 && !IsValidAgainstTerrain(world, position)) return;

    ImpactRecorder& recorder = Recorder();
    // Picked before Image is looked at, so an empty Image drops the sprite but not this call on
    // the local generator.
    const std::optional<std::string> sequence = RandomElementOrDefault(Sequences, world.LocalRandom());
    if (!Image.empty() && sequence) {
        if (Inaccuracy.Length > 0) {
            // The scatter is in 1024ths of Inaccuracy: with a length of 512, an X of -224 moves
            // the point by -112. The shared generator is touched only when a sprite will be queued
            // and Inaccuracy is above 0.
            const Int3Offset offset = ScatterOffset(world.SharedRandom());
            position = position + Int3Offset(offset.X * Inaccuracy.Length / 1024, offset.Y * Inaccuracy.Length / 1024,
                                             offset.Z * Inaccuracy.Length / 1024);
        }
        // Done after the scatter, so the height removed is the one at the scattered point, not at
        // the original impact point.
        if (AtGroundLevel && world.Map() != nullptr)
            position = position - Int3Offset(0, 0, world.Map()->HeightAboveTerrain(position));
        std::string palette = Palette;
        // The owner's internal name is appended to the palette name: "effect" and an owner "P1"
        // give "effectP1".
        if (UsesOwnerPalette && source.Owner() != nullptr) palette += source.Owner()->InternalName();
        const int64_t id =
            recorder.IsEnabled() ? recorder.RecordEffectCore(Image, *sequence, position, world.FrameNumber()) : 0;
        // The task runs after DoImpact has returned, so it holds copies and does not capture the
        // warhead. The recorder is held by pointer and must still exist then; whether to attach
        // the sprite to the record id is settled here, not when the task runs.
        world.AddFrameEndTask([position, image = Image, sequence = *sequence, palette, id,
                               recorded = recorder.IsEnabled() ? &recorder : nullptr](SimulationWorld& w) {
            const SequenceCache* sequences = ShownSequences(w);
            if (sequences == nullptr) return;
            std::unique_ptr<PositionedSpriteEffect> effect =
                PositionedSpriteEffect::AtPosition(position, w, *sequences, image, sequence, palette, false, 0);
            // The raw pointer is taken before the move, which leaves effect null; the recorder
            // needs it to tie the sprite to its record.
            const WorldEffect* made = effect.get();
            w.AddEffect(std::move(effect));
            if (recorded != nullptr) recorded->AttachEffectCore(id, made, w.FrameNumber());
        });
    }

    const std::optional<std::string> sound = RandomElementOrDefault(Sounds, world.LocalRandom());
    if (!sound) return;
    // Rolled only once a sound has been picked. With a SoundChance of 30, a roll of 29 plays and a
    // roll of 30 does not.
    if (world.LocalRandom().Next(0, 100) >= SoundChance) return;
    SoundPlayer* player = SoundPlayer::Current();
    SoundPlayer::Instance played = player != nullptr ? player->PlayAt(false, *sound, position) : nullptr;
    // A sound is recorded even without a player; the last argument then is false and the instance
    // null.
    if (recorder.IsEnabled())
        recorder.RecordSoundCore(*sound, position, world.FrameNumber(), played, player != nullptr);
}

} // namespace Veltor::Common
