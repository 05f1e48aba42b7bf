/*
 * Runs a small state machine over a single animation that is handed to the sprite body. Tick
 * handles starting and stopping movement, prefix changes and interrupted idling; TickIdle counts
 * down to an idle sequence; attacks arrive through a task at the end of the frame. These paths
 * share state_, and PlayRandom is the common way back to standing. Names for standing, moving and
 * attacking pass through NormalizeSequence, so an active prefix applies to them alike.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPicker.h"

#include "Veltor.Game/Presentation/RandomSequencePick.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/SequenceVariantSource.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"

#include <optional>

namespace Veltor::Common {

namespace {

constexpr std::string_view What = "random animation picker";

// The weapon mount hands its listeners a copy of the barrel, so barrels are
// told apart by their pose.
bool SameBarrel(const BarrelPose& a, const BarrelPose& b) { return a.Offset == b.Offset && a.Yaw == b.Yaw; }

} // namespace

// The config is kept by pointer and must outlive the component. The PlayRandom call below uses
// this class's own PickerConfig and NormalizeSequence even for a derived body, because virtual
// calls in a constructor do not reach overrides.
RandomAnimationPicker::RandomAnimationPicker(EntityInitContext& init, const RandomAnimationPickerConfig& config)
    : ConditionalComponent(&config), config_(&config), entity_(&init.Entity()) {
    SimEntity& entity = *entity_;
    SpriteBody& sprites = RequireSpriteBody(entity, What);
    const SequenceCache& sequences = RequireShownSequences(entity, What);
    animation_ = std::make_unique<SpriteAnimation>(*entity.World().Map(), sequences, sprites.ImageName(entity),
                                                   SpriteBody::MakeFacingSource(entity));
    // Hidden, too, while no standing sequence of the image has played yet:
    // an animation without a sequence cannot be drawn or measured.
    placed_ = std::make_unique<OffsetAnimation>(*animation_, OffsetAnimation::OffsetSource{}, [this] {
        return IsDisabled() || animation_->CurrentSequence() == nullptr;
    });
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.PaletteIsPlayerPalette);
    PlayRandom(entity);
    mover_ = entity.GetOrDefault<MovingStateSource>();
}

// The sprite body's entry dies with the entity, as this component does.
RandomAnimationPicker::~RandomAnimationPicker() = default;

void RandomAnimationPicker::OnCreated(SimEntity& entity) {
    // A mover listed after this component exists only now.
    if (mover_ == nullptr) mover_ = entity.GetOrDefault<MovingStateSource>();
    // Until this lookup no prefix counts as active, so the sequence started in the constructor has
    // a plain name.
    prefixSource_ = entity.GetOrDefault<SequenceVariantSource>();
    // TickIdle draws a new delay before it counts down. This draw still advances the world's
    // shared random source, so removing it would change what later draws return.
    idleCountdown_ = entity.World().SharedRandom().Next(config_->IdleDelayMin, config_->IdleDelayMax);
    ConditionalComponent::OnCreated(entity);
}

bool RandomAnimationPicker::IsPrefixActive() const {
    return prefixSource_ != nullptr && prefixSource_->IsVariantActive();
}

bool RandomAnimationPicker::IsMoving() const { return mover_ != nullptr && mover_->IsMovingNow(); }

// With the prefix "low-" and the name "stand" the result is "low-stand" if the image has it, else
// "stand". The plain name is returned unchecked, so callers that need an existing sequence must
// test for it.
std::string RandomAnimationPicker::NormalizeSequence(const SimEntity&, std::string_view name) const {
    std::string prefixed = IsPrefixActive() ? prefixSource_->SequencePrefix() : std::string();
    prefixed += name;
    return animation_->HasSequence(prefixed) ? prefixed : std::string(name);
}

bool RandomAnimationPicker::CanIdle(const SimEntity&) const {
    return !PickerConfig().IdleSequences.empty() && !IsPrefixActive();
}

void RandomAnimationPicker::PlayRandom(SimEntity& entity) {
    state_ = PickerState::Standing;
    // This pick does not use the world's shared random source, so it leaves the idle draws
    // unaffected. When nothing can be picked, the current sequence runs on although the state is
    // already standing.
    std::optional<std::string> name = PickRandomSequence(*animation_, PickerConfig().StandSequences, ProcessRandom());
    if (!name) return;
    animation_->PlayRepeating(NormalizeSequence(entity, *name));
}

void RandomAnimationPicker::PlayAttack(SimEntity& entity, const WeaponMount& weapon, const BarrelPose* barrel) {
    const RandomAnimationPickerConfig& config = PickerConfig();
    std::string sequence = config.DefaultAttackSequence;
    const std::vector<std::string>* listed = config.AttackSequencesByWeapon.Find(weapon.MountConfig().WeaponName);
    if (listed != nullptr && !listed->empty()) {
        // The first entry serves unless the barrel's index has its own. With three entries, the
        // barrel at index 2 gets the third, while a barrel at index 3 falls back to the first. Of
        // barrels with equal poses, the later entry wins.
        sequence = listed->front();
        if (barrel != nullptr && listed->size() > 1) {
            const auto barrels = weapon.Barrels();
            for (size_t i = 0; i < listed->size() && i < barrels.size(); ++i)
                if (SameBarrel(barrels[i], *barrel)) sequence = (*listed)[i];
        }
    }
    if (sequence.empty()) return;
    std::string shown = NormalizeSequence(entity, sequence);
    if (!animation_->HasSequence(shown)) return;
    // Set only once the sequence is known to exist; an attack that cannot be shown leaves both
    // state and animation alone.
    state_ = PickerState::Attacking;
    animation_->PlayThen(shown, MakeRandomPlayer(*this, entity));
}

void RandomAnimationPicker::Attacking(SimEntity& source, const CommandTarget&, WeaponMount& mount,
                                      const BarrelPose& barrel) {
    // The task may run after either entity left; then it does nothing.
    std::weak_ptr<SimEntity> self = source.weak_from_this();
    std::weak_ptr<SimEntity> armed = mount.Entity().weak_from_this();
    // The task holds this and the mount as raw pointers, so both owners are locked and tested
    // before either is used. The barrel is captured by value, as the caller's reference may be
    // gone by then.
    source.World().AddFrameEndTask([this, self, armed, mountPtr = &mount, barrel](SimulationWorld&) {
        std::shared_ptr<SimEntity> entity = self.lock();
        std::shared_ptr<SimEntity> carrier = armed.lock();
        if (entity == nullptr || carrier == nullptr || entity->Disposed() || carrier->Disposed()) return;
        PlayAttack(*entity, *mountPtr, &barrel);
    });
}

// The first idle tick only draws. With a delay of 3, ticks two to four count 2, 1, 0 and the
// fourth starts the sequence; a delay of 0 starts it on the second tick.
void RandomAnimationPicker::TickIdle(SimEntity& entity) {
    if (!CanIdle(entity)) return;
    MtRandom& random = entity.World().SharedRandom();
    const RandomAnimationPickerConfig& config = PickerConfig();
    switch (state_) {
    case PickerState::Standing:
        state_ = PickerState::WaitingToIdle;
        // There is an element to pick because CanIdle refuses an empty list; an override of
        // CanIdle has to keep that rule.
        idleSequence_ = RandomElement(config.IdleSequences, random);
        idleCountdown_ = random.Next(config.IdleDelayMin, config.IdleDelayMax);
        break;
    case PickerState::WaitingToIdle:
        if (idleCountdown_ > 0) --idleCountdown_;
        if (idleCountdown_ == 0) {
            // An idle sequence the image lacks ends at once.
            if (!animation_->HasSequence(idleSequence_)) {
                PlayRandom(entity);
                break;
            }
            state_ = PickerState::PlayingIdle;
            // Needs no NormalizeSequence, since CanIdle has already ruled out an active prefix.
            animation_->PlayThen(idleSequence_, MakeRandomPlayer(*this, entity));
        }
        break;
    default: break;
    }
}

void RandomAnimationPicker::Tick(SimEntity& entity) {
    if (prefixSource_ != nullptr) {
        const bool active = prefixSource_->IsVariantActive();
        if (active != prefixWasActive_) dirty_ = true;
        prefixWasActive_ = active;
    }
    // While moving with no prefix change, only the stop is watched for, so the moving loop is not
    // started afresh each tick. From any other state movement takes over at once, even during an
    // attack.
    if (state_ != PickerState::Moving || dirty_) {
        if (IsMoving()) {
            state_ = PickerState::Moving;
            // Without a moving sequence in the image the current one runs on.
            const std::string moving = NormalizeSequence(entity, PickerConfig().MoveSequence);
            if (animation_->HasSequence(moving)) animation_->PlayRepeating(moving);
        } else if (state_ == PickerState::Moving || dirty_) {
            // A prefix change on a standing unit also cuts short an attack or idle sequence.
            PlayRandom(entity);
        } else if (state_ == PickerState::WaitingToIdle || state_ == PickerState::PlayingIdle) {
            // Finished actions are passed over; a single unfinished one anywhere in the chain ends
            // the idling.
            for (EntityAction* action = entity.ActionHead().get(); action != nullptr; action = action->Next().get())
                if (action->State() != EntityActionState::Done) {
                    PlayRandom(entity);
                    break;
                }
        }
    } else if (!IsMoving()) {
        PlayRandom(entity);
    }
    // Cleared last, so a change noticed above is acted on within the same tick.
    dirty_ = false;
}

const TypeInfo& RandomAnimationPicker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomAnimationPicker>("RandomAnimationPicker")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<IdleTickListener>()
                                      .Interface<AttackNotice>();
    return info;
}

} // namespace Veltor::Common
