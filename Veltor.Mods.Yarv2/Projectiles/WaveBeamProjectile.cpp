/*
 * Runs a wave-shaped beam from launch to removal. The constructor sets the starting aim point and
 * may make a hit animation; Tick then follows the target, strikes once and counts the ticks.
 * Renderables reads the same target_ and ticks_, so beam and animation move together with a
 * followed target.
 */
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectile.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/DrawItems/WaveBeamDrawItem.h"
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectileConfig.h"

namespace Veltor::Yarv2 {

WaveBeamProjectile::WaveBeamProjectile(const ProjectileArgs& args, const WaveBeamProjectileConfig& config)
    : args_(args), config_(&config), target_(args.PassiveTarget) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw NullReferenceError("A wave beam needs the entity that fired it.");
    if (!config.HitAnimationImage.empty()) {
        const SimulationWorld& world = args.Firer->World();
        // Without sequences to show, animation_ stays null, the same as with no image, and Tick
        // then counts the animation as ended.
        if (const SequenceCache* sequences = Common::ShownSequences(world))
            animation_ = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, config.HitAnimationImage);
    }
}

// Defaulted here because the header only forward-declares SpriteAnimation, and unique_ptr needs
// the full type to delete it.
WaveBeamProjectile::~WaveBeamProjectile() = default;

void WaveBeamProjectile::Tick(SimulationWorld& world) {
    // This comes before the strike, so the first tick already hits a valid target where it stands
    // now. Once the target is no longer valid, its last position is kept.
    if (args_.Target.IsValidFor(args_.Firer->Owner())) target_ = args_.Target.CenterPosition();
    if (!impacted_) {
        if (animation_ == nullptr)
            animationEnded_ = true;
        else
            animation_->PlayThen(config_->HitAnimationSequence, [this] { animationEnded_ = true; });
        Common::HandOverImpact(args_, CommandTarget::Position(target_), target_, target_ - args_.Source, args_.Facing);
        Common::MatchActivity::Note(*args_.Firer, Common::MatchActivity::Beam);
        impacted_ = true;
    }
    if (animation_ != nullptr) animation_->Tick();
    ++ticks_;
    if (ticks_ >= config_->Duration && animationEnded_) Common::QueueEffectRemoval(world, *this);
}

int32_t WaveBeamProjectile::CurrentAmplitude() const {
    const int32_t amplitude = config_->Amplitude.Length;
    if (!config_->GrowAmplitude) return amplitude;
    // The product is taken in 64 bits before dividing: Amplitude 128 and Duration 15 give 640 / 15
    // = 42 at tick count 5. Renderables calls this only while ticks_ is below Duration, which also
    // keeps the divisor above zero there.
    return static_cast<int32_t>(static_cast<int64_t>(amplitude) * ticks_ / config_->Duration);
}

RenderableList WaveBeamProjectile::Renderables(const WorldDrawView& view) const {
    RenderableList items;
    const SimulationWorld& world = args_.Firer->World();
    // One visible end is enough to draw the whole beam.
    if (world.NotVisibleAtPosition(target_) && world.NotVisibleAtPosition(args_.Source)) return items;
    if (ticks_ < config_->Duration)
        items.push_back(std::make_shared<WaveBeamDrawItem>(args_.Source, config_->DepthOffset, target_ - args_.Source,
                                                           config_->Width, config_->Colour, CurrentAmplitude(),
                                                           config_->Wavelength.Length, config_->SegmentsPerWave));
    if (animation_ != nullptr) {
        RenderableList sprite =
            Common::SpriteRenderables(animation_.get(), view, target_, config_->HitAnimationPalette);
        items.insert(items.end(), sprite.begin(), sprite.end());
    }
    return items;
}

} // namespace Veltor::Yarv2
