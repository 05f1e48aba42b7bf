#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectile.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

namespace Veltor::Common {

namespace {

// The muzzle frame's (along, across, up) in world axes before turning:
// along the facing is -Y at facing 0, across it +X.
Int3Offset MuzzleAxes(Int3Offset v) noexcept { return Int3Offset(v.Y, -v.X, v.Z); }

} // namespace

DroppedBombProjectile::DroppedBombProjectile(const ProjectileArgs& args, const DroppedBombProjectileConfig& config)
    : config_(&config), args_(args), acceleration_(MuzzleAxes(config.Acceleration)),
      shadow_(ShadowTint::Of(config.ShadowColour)),
      velocity_(MuzzleAxes(config.Velocity).Rotate(IntRotation::FromYaw(args.Facing))), position_(args.Source),
      lastPosition_(args.Source) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw ArgumentNullError("args.Firer");
    palette_ = ShotPaletteName(config.Palette, config.PaletteIsPlayerPalette, args.Firer.get());
    if (config.Image.empty()) return;
    SimulationWorld& world = args.Firer->World();
    const TurnAngle facing = args.Facing;
    animation_ = MakeShotAnimation(world, config.Image, [facing] { return facing; });
    // The looping sequence is drawn now, also when an opening plays first:
    // a draw when the opening ends would hang on the sprites, and a world
    // that shows none (a server, a replay check) would draw differently.
    const std::string sequence = RandomElement(config.Sequences, world.SharedRandom());
    if (animation_ == nullptr) return;
    if (config.OpeningSequence.empty()) {
        animation_->PlayRepeating(sequence);
        return;
    }
    SpriteAnimation* animation = animation_.get();
    animation->PlayThen(config.OpeningSequence, [animation, sequence] { animation->PlayRepeating(sequence); });
}

DroppedBombProjectile::~DroppedBombProjectile() = default;

void DroppedBombProjectile::Tick(SimulationWorld& world) {
    if (!burst_) {
        lastPosition_ = position_;
        position_ = position_ + velocity_;
        velocity_ = velocity_ + acceleration_;
        const int32_t below = args_.PassiveTarget.Z - position_.Z;
        if (below >= 0) {
            burst_ = true;
            position_ = position_ + Int3Offset(0, 0, below);
            QueueEffectRemoval(world, *this);
            HandOverImpact(args_, CommandTarget::Position(position_), position_, position_ - lastPosition_,
                           args_.Facing);
        }
    }
    if (animation_ != nullptr) animation_->Tick();
}

RenderableList DroppedBombProjectile::Renderables(const WorldDrawView& view) const {
    return ShotSpriteRenderables(animation_.get(), args_.Firer->World(), view, position_, palette_,
                                 config_->Shadow ? &shadow_ : nullptr);
}

} // namespace Veltor::Common
