#pragma once

// An OffsetChildSpawner that keeps its children loaded (built, in no world)
// and, when the parent fires one of its Armaments (any, when none is
// listed), orders every loaded child at the target and launches the first
// one from its spawn offset. The launched child is the parent's no longer:
// its entry is empty from the end of that frame, and a respawn countdown
// builds it again. The parent holds LoadedFlag once per loaded child, the
// flag LoadedFlagsByKey gives for a child's type once per loaded child of
// that type, and LaunchingFlag for a short time after each launch.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/FlagTokenStack.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"

#include <cstdint>
#include <map>
#include <string>

namespace Veltor::Yarv2 {

class OffsetLaunchingSpawner : public OffsetChildSpawner, public TickingComponent, public Common::AttackNotice {
public:
    OffsetLaunchingSpawner(const OffsetLaunchingSpawnerConfig* config, SimEntity& owner);

    const OffsetLaunchingSpawnerConfig& LaunchingConfig() const noexcept { return *config_; }
    const FlagTokenStack& LoadedTokens() const noexcept { return loadedTokens_; }
    // The stack of a LoadedFlagsByKey key; null before its first child.
    const FlagTokenStack* KeyTokens(const std::string& key) const;
    int32_t RespawnCountdown() const noexcept { return respawnCountdown_; }
    int32_t LaunchingToken() const noexcept { return launchingToken_; }
    int32_t LaunchingTicks() const noexcept { return launchingTicks_; }

    void OnAttacking(SimEntity& parent, const CommandTarget& target, Common::WeaponMount& armament);
    // The base's building, then the loaded flags.
    void SpawnChild(SimEntity& parent, OffsetSpawnEntry& entry) override;

    void Tick(SimEntity& entity) override;
    void PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override {}
    void Attacking(SimEntity& source, const CommandTarget& target, Common::WeaponMount& mount,
                   const Common::BarrelPose&) override {
        OnAttacking(source, target, mount);
    }

    int32_t LaunchingSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    // The LoadedFlagsByKey key that stands for a child type, or null.
    const std::string* KeyOf(const std::string& childType) const;

    std::map<std::string, FlagTokenStack> keyTokens_;
    const OffsetLaunchingSpawnerConfig* config_;
    FlagTokenStack loadedTokens_;
    int32_t respawnCountdown_ = 0;
    int32_t launchingToken_ = NoFlagToken;
    int32_t launchingTicks_ = 0;
};

} // namespace Veltor::Yarv2
