/*
 * Flies a shell from the firer to its aim point in one or more legs and strikes where it stops.
 * The constructor makes the shared random draws and sets up the first leg; Tick then places the
 * shot from legStart_, target_ and the Ticks and Length held in the shared Flight, and asks
 * ShouldExplode whether that step ends the flight. ShouldExplode also advances Ticks, feeds the
 * smoke and contrail and starts the next leg on a bounce, so it must run once per tick, after the
 * position is set. Renderables only reads what Tick left behind.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectile.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectileConfig.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

namespace Veltor::Common {

// Leans the facing by the slope of the arc, which goes evenly from full climb at Ticks 0 to full
// dive at Length - 1. The lean is largest for sideways flight and nil at facings 0 and 512, where
// share is 0. With facing 256 and a launch tangent of 1024, d starts at 1024 / 4096 * 512 = 128
// and the result is 128; at the last step d is -128 and the result is 384.
TurnAngle BallisticProjectile::Flight::Tilted() const {
    // A leg of one tick would divide by zero: it keeps the plain facing.
    if (Length <= 1 || LaunchAngle.Angle() == 0) return Facing;
    const int32_t f = Facing.Angle();
    const float share = static_cast<float>(f % 512) / 512.0f;
    const float tan = static_cast<float>(LaunchAngle.Tan());
    const float d = (1.0f - 2.0f * static_cast<float>(Ticks) / static_cast<float>(Length - 1)) * tan / 4096.0f *
                    (2048.0f * share * (1.0f - share));
    // The correction is mirrored between the two halves of the circle: the d of 128 that turns 256
    // into 128 turns 768 into 896.
    const float tilted = f < 512 ? static_cast<float>(f) - d : static_cast<float>(f) + d;
    return TurnAngle(static_cast<int32_t>(tilted));
}

BallisticProjectile::BallisticProjectile(const ProjectileArgs& args, const BallisticProjectileConfig& config)
    : config_(&config), args_(args), flight_(std::make_shared<Flight>()), shadow_(ShadowTint::Of(config.ShadowColour)),
      position_(args.Source), lastPosition_(args.Source), legStart_(args.Source), bouncesLeft_(config.BounceCount) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw ArgumentNullError("args.Firer");
    SimulationWorld& world = args.Firer->World();
    // Launch angle, speed and sprite sequence come from the shared generator in this order;
    // swapping the draws, or making one on some machines only, would let their simulations drift
    // apart.
    MtRandom& random = world.SharedRandom();
    flight_->LaunchAngle = TurnAngle(PickLaunchValue(random, config.LaunchAngleValues()));
    speed_ = PickLaunchValue(random, config.SpeedValues());
    target_ = AimWithInaccuracy(args, config.Inaccuracy, config.InaccuracyKind);
    if (config.TargetHeightOffset.Length > 0) target_ = target_ + Int3Offset(0, 0, config.TargetHeightOffset.Length);
    flight_->Facing = (target_ - position_).Yaw();
    // Length depends on the drawn speed and on target_ with its scatter and height offset, so it
    // can only be worked out after those.
    flight_->Length = FlightTicks(target_ - position_, speed_);

    palette_ = ShotPaletteName(config.Palette, config.PaletteIsPlayerPalette, args.Firer.get());
    if (!config.Image.empty()) {
        // Drawn whether or not this world shows sprites, so that every
        // machine draws alike.
        const std::string sequence = RandomElement(config.Sequences, random);
        std::shared_ptr<const Flight> flight = flight_;
        animation_ = MakeShotAnimation(world, config.Image, [flight] { return flight->Tilted(); });
        if (animation_ != nullptr) animation_->PlayRepeating(sequence);
    }
    contrail_ = MakeContrail(config.Contrail(), args);
    if (!config.TrailImage.empty())
        trail_.emplace(SmokeTrailSettings{config.TrailImage, config.TrailSequences, config.TrailPalette,
                                          config.TrailPaletteIsPlayerPalette, config.TrailInterval},
                       ShownSequences(world), config.TrailDelay);
}

BallisticProjectile::~BallisticProjectile() = default;

TurnAngle BallisticProjectile::TiltedSpriteFacing() const { return flight_->Tilted(); }

void BallisticProjectile::Tick(SimulationWorld& world) {
    if (animation_ != nullptr) animation_->Tick();
    // Saved before the move, because the blocking test and the impact direction both need the
    // stretch covered in this tick. The position is computed before ShouldExplode counts the tick,
    // so a leg of Length 10 is placed at steps 0 to 10 and ends on its eleventh tick.
    lastPosition_ = position_;
    position_ = Int3Position::LerpQuadratic(legStart_, target_, flight_->LaunchAngle, flight_->Ticks, flight_->Length);
    if (ShouldExplode(world)) {
        if (config_->ContrailLength > 0) QueueContrailFade(world, contrail_, position_);
        Explode(world);
    }
}

bool BallisticProjectile::ShouldExplode(SimulationWorld& world) {
    const ParticipantObject* owner = args_.Firer->Owner();
    Int3Position hit;
    // Tested before the smoke, the contrail and the tick count, so a blocked shot leaves no puff
    // beyond the obstacle. Moving position_ to the hit point makes the impact happen there.
    if (config_->Blockable &&
        ProjectileBlocker::FindBlockingEntityOnLine(world, owner, lastPosition_, position_, config_->Width, hit)) {
        position_ = hit;
        return true;
    }
    if (trail_.has_value()) {
        // The puff is placed on the same curve but TrailDelay steps back: at Ticks 5 with a delay
        // of 1 it sits at step 4.
        const Int3Position puff = Int3Position::LerpQuadratic(legStart_, target_, flight_->LaunchAngle,
                                                              flight_->Ticks - config_->TrailDelay, flight_->Length);
        std::shared_ptr<const Flight> flight = flight_;
        trail_->Tick(world, args_.Firer.get(), puff, [flight] { return flight->Tilted(); });
    }
    if (config_->ContrailLength > 0 && contrail_ != nullptr) PushContrail(*contrail_, position_);

    const int32_t t = flight_->Ticks;
    flight_->Ticks = t + 1;
    if (t >= flight_->Length) {
        // The leg is over. Without a bounce left, off the map, on forbidden terrain or touching a
        // valid entity the shot strikes here; the map check must precede the terrain lookup, which
        // needs a cell inside the map.
        if (bouncesLeft_ <= 0) return true;
        const GridMap* map = world.Map();
        if (map == nullptr) throw NullReferenceError("A bouncing shot needs the world's map.");
        const PackedCell cell = map->CellOfPosition(position_);
        if (!map->Contains(cell)) return true;
        if (!config_->InvalidBounceTerrain.empty()) {
            const std::string_view terrain = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
            if (config_->InvalidBounceTerrain.contains(std::string(terrain))) return true;
        }
        if (AnyValidTargetsInRadius(world, position_, config_->Width.Length, true)) return true;

        // The next leg runs on in the direction of the last one. A leg of 1000 with a modifier of
        // 60 moves the target 600 further, and the leg after that 360. legStart_ must still hold
        // the old start here, so it is replaced only below.
        target_ = target_ + (position_ - legStart_) * config_->BounceRangeModifier / 100;
        // Drops the new target onto the terrain under it, so that the next leg ends on the ground
        // even where the ground rises or falls.
        target_ = target_ + Int3Offset(0, 0, -map->HeightAboveTerrain(target_));
        flight_->Length = FlightTicks(target_ - position_, speed_);
        flight_->Ticks = 0;
        legStart_ = position_;
        // The sound draw uses the local generator because it happens only where a sound player
        // exists; a shared draw here would differ between machines.
        if (SoundPlayer* player = SoundPlayer::Current())
            if (std::optional<std::string> sound = RandomElementOrDefault(config_->BounceSounds, world.LocalRandom()))
                player->PlayAt(false, *sound, legStart_);
        --bouncesLeft_;
    }
    const GridMap* map = world.Map();
    if (map != nullptr && map->HeightAboveTerrain(position_) < 0) return true;
    // Until the first bounce bouncesLeft_ equals BounceCount, so only blockers, the ground or the
    // end of the leg stop the shot; from then on this test runs on every tick.
    if (bouncesLeft_ < config_->BounceCount)
        return AnyValidTargetsInRadius(world, position_, config_->Width.Length, true);
    return false;
}

void BallisticProjectile::Explode(SimulationWorld& world) {
    QueueEffectRemoval(world, *this);
    HandOverImpact(args_, CommandTarget::Position(position_), position_, position_ - lastPosition_, args_.Facing);
}

// The entity fired at skips the relation test but not the validity test. With the mask 3 an ally's
// relation 4 gives 3 & 4 = 0, which is not 4, so it is passed over; a relation of 0, as for a
// firer without owner, gets through. The point counts as touched when it lies inside a hit shape
// or on its edge.
bool BallisticProjectile::AnyValidTargetsInRadius(const SimulationWorld& world, Int3Position point, int32_t radius,
                                                  bool checkValidity) const {
    const ParticipantObject* owner = args_.Firer->Owner();
    const SimEntity* aimedAt = args_.Target.TargetEntity().get();
    for (SimEntity* entity : world.FindEntitiesInCircle(point, radius)) {
        if (checkValidity && !CommandTarget::Entity(entity->shared_from_this()).IsValidFor(owner)) continue;
        if (entity != aimedAt) {
            const int32_t relation = owner != nullptr ? static_cast<int32_t>(owner->StanceToward(entity->Owner())) : 0;
            if ((config_->ValidBounceBlockerRelationships & relation) != relation) continue;
        }
        for (const HitShapeHolder& shape : entity->All<HitShapeHolder>())
            if (shape.DistanceFromEdge(*entity, point) <= 0) return true;
    }
    return false;
}

RenderableList BallisticProjectile::Renderables(const WorldDrawView& view) const {
    RenderableList items;
    if (config_->ContrailLength >= 1 && contrail_ != nullptr) items.push_back(ContrailRenderable(contrail_));
    // Ticks is already advanced when this is read, so the sprite is left out once Ticks reaches
    // Length, while the contrail is still drawn.
    if (flight_->Ticks < flight_->Length) {
        RenderableList sprite = ShotSpriteRenderables(animation_.get(), args_.Firer->World(), view, position_, palette_,
                                                      config_->Shadow ? &shadow_ : nullptr);
        items.insert(items.end(), sprite.begin(), sprite.end());
    }
    return items;
}

} // namespace Veltor::Common
