#pragma once

// The rounds of one pool of weapon mounts. Every launch of a mount whose
// group draws from the pool takes that mount's RoundsPerShot; resupplying
// components give rounds back. The pool holds its round flag once per round
// left, so flag expressions (a mount's pausing condition, say) can follow
// the count.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class AmmoPool final : public Object, public CreatedListener, public AttackNotice {
public:
    explicit AmmoPool(const AmmoPoolConfig& config);

    const AmmoPoolConfig& Config() const noexcept { return *config_; }
    int32_t RoundsLeft() const noexcept { return roundsLeft_; }
    // Sets the count as it stands; the flag tokens follow on the next give
    // or take.
    void SetRoundsLeft(int32_t rounds) noexcept { roundsLeft_ = rounds; }
    int32_t RefillCountdown() const noexcept { return refillCountdown_; }
    void SetRefillCountdown(int32_t ticks) noexcept { refillCountdown_ = ticks; }
    // The tokens held, the latest last.
    const std::vector<int32_t>& RoundTokens() const noexcept { return roundTokens_; }

    bool HasRounds() const noexcept { return roundsLeft_ > 0; }
    bool IsFull() const noexcept { return roundsLeft_ == config_->RoundCapacity; }

    // False, changing nothing, when the pool is full or n is negative.
    bool GiveAmmo(SimEntity& entity, int32_t n);
    // False, changing nothing, when the pool is empty or n is negative;
    // taking more than is left empties it.
    bool TakeAmmo(SimEntity& entity, int32_t n);
    // Takes the mount's rounds per shot when its group draws from the pool.
    void OnAttacking(SimEntity& entity, const CommandTarget& target, WeaponMount& mount, const BarrelPose& barrel);
    // Matches the tokens held to the rounds left, within the capacity.
    void RefreshTokens(SimEntity& entity);

    void Created(SimEntity& entity) override;
    // Rounds are taken once the shot has left, so a launch that is called
    // off before it fires costs nothing.
    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override {
        OnAttacking(source, target, mount, barrel);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AmmoPoolConfig* config_;
    std::vector<int32_t> roundTokens_;
    int32_t refillCountdown_ = 0;
    int32_t roundsLeft_;
};

} // namespace Veltor::Common
