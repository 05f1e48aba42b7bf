/*
 * Keeps a pool's round count and mirrors it in flag tokens held on the entity. GiveAmmo and
 * TakeAmmo clamp the count and then call RefreshTokens; an attack reaches TakeAmmo only for mounts
 * whose group the config lists. The constructor has no entity to grant flags on, so the starting
 * rounds get their tokens in Created.
 */
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"

#include <algorithm>

namespace Veltor::Common {

// With a capacity of 5, a StartingRounds of 3 starts at 3, while -1, 5 or 8 starts at 5. Only a
// pointer to the config is kept, so the config must outlive the pool.
AmmoPool::AmmoPool(const AmmoPoolConfig& config)
    : config_(&config),
      roundsLeft_(config.StartingRounds >= 0 && config.StartingRounds < config.RoundCapacity ? config.StartingRounds
                                                                                             : config.RoundCapacity) {}

void AmmoPool::Created(SimEntity& entity) {
    RefreshTokens(entity);
    refillCountdown_ = config_->RefillInterval;
}

bool AmmoPool::GiveAmmo(SimEntity& entity, int32_t n) {
    if (roundsLeft_ >= config_->RoundCapacity || n < 0) return false;
    // Widened so that a huge amount cannot wrap round to a small count.
    roundsLeft_ = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{roundsLeft_} + n, 0, std::max<int64_t>(0, config_->RoundCapacity)));
    RefreshTokens(entity);
    return true;
}

bool AmmoPool::TakeAmmo(SimEntity& entity, int32_t n) {
    if (roundsLeft_ < 1 || n < 0) return false;
    // Taking 5 from 2 gives -3, clamped to 0, and still returns true.
    roundsLeft_ = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{roundsLeft_} - n, 0, std::max<int64_t>(0, config_->RoundCapacity)));
    RefreshTokens(entity);
    return true;
}

void AmmoPool::OnAttacking(SimEntity& entity, const CommandTarget&, WeaponMount& mount, const BarrelPose&) {
    const std::vector<std::string>& groups = config_->WeaponGroups;
    if (std::find(groups.begin(), groups.end(), mount.MountConfig().GroupName) == groups.end()) return;
    TakeAmmo(entity, mount.MountConfig().RoundsPerShot);
}

void AmmoPool::RefreshTokens(SimEntity& entity) {
    if (config_->RoundFlagName.empty()) return;
    // SetRoundsLeft can store a negative count; without the floor at 0 the cast would turn it into
    // a huge number.
    const auto wanted = static_cast<std::size_t>(std::max(0, roundsLeft_));
    const auto capacity = static_cast<std::size_t>(std::max(0, config_->RoundCapacity));
    while (roundTokens_.size() < wanted && roundTokens_.size() < capacity)
        roundTokens_.push_back(entity.GrantFlag(config_->RoundFlagName));
    while (roundTokens_.size() > wanted && !roundTokens_.empty()) {
        int32_t token = roundTokens_.back();
        roundTokens_.pop_back();
        ConditionalComponent::GiveBackFlag(entity, token);
    }
}

const TypeInfo& AmmoPool::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AmmoPool>("AmmoPool").Interface<CreatedListener>().Interface<AttackNotice>();
    return info;
}

} // namespace Veltor::Common
