#pragma once

// Holds one state flag while the entity's hit points lie in
// [MinHitPoints, upper limit]; the upper limit is MaxHitPoints when above 0,
// else the health's maximum. One of the grant sounds plays when the flag
// comes, one of the revoke sounds each time it goes.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class Health;

class HealthRangeFlagConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string FlagName;
    std::vector<std::string> GrantSounds;
    std::vector<std::string> RevokeSounds;
    int32_t MinHitPoints = 0;
    int32_t MaxHitPoints = 0;
    bool KeepOnceGranted = false;

    // ContentError giving both numbers when MinHitPoints exceeds the hit
    // points of the descriptor's health.
    void CheckRules(const EntityDescriptor* descriptor) const;
    void CheckHitPoints(int32_t descriptorHitPoints) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class HealthRangeFlag final : public Object, public CreatedListener, public DamageListener {
public:
    // The entity's health may be null (then the range is never entered).
    HealthRangeFlag(const HealthRangeFlagConfig& config, Health* health);

    int32_t Token() const noexcept { return token_; }
    int32_t UpperLimit() const noexcept { return upperLimit_; }

    void Created(SimEntity& entity) override;
    void Update(SimEntity& entity, int32_t hitPoints);
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool InRange(int32_t hitPoints) const noexcept {
        return hitPoints >= config_.MinHitPoints && hitPoints <= upperLimit_;
    }

    const HealthRangeFlagConfig& config_;
    Health* health_;
    int32_t upperLimit_;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
