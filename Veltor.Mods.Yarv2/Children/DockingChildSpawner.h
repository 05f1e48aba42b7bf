#pragma once

// A ChildSpawner whose children wait docked inside the parent (built, but
// in no world), are launched one at a time when the parent fires one of
// its Armaments, come back on their own, dock again (healed, reloaded, and
// held back for ReloadDelay), and are built again a while after they are
// lost. The parent holds DockedFlag once per docked child and LaunchingFlag
// for a short time after each launch.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/FlagTokenStack.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingEntry.h"
#include "Veltor.Mods.Yarv2/Children/SlotListComponent.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class DockingChildSpawner : public ChildSpawner,
                            public TickingComponent,
                            public Common::AttackNotice,
                            public SlotListComponent {
public:
    DockingChildSpawner(const DockingChildSpawnerConfig* config, SimEntity& owner);

    const DockingChildSpawnerConfig& DockingConfig() const noexcept { return *config_; }
    const std::vector<DockingEntry*>& DockingEntries() const noexcept { return dockingEntries_; }
    const FlagTokenStack& DockedTokens() const noexcept { return dockedTokens_; }
    int32_t ReplenishCountdown() const noexcept { return replenishCountdown_; }
    int32_t LaunchingToken() const noexcept { return launchingToken_; }
    int32_t LaunchingTicks() const noexcept { return launchingTicks_; }

    void SpawnChild(SimEntity& parent, SpawnEntry& entry) override;
    void InitEntry(std::shared_ptr<SimEntity> child, SpawnEntry& entry) override;
    void OnChildLost(SimEntity& parent, SimEntity& child) override;

    // The launch: the children out switch to the target, and the first
    // docked child that is ready leaves.
    void OnAttacking(SimEntity& parent, const CommandTarget& target, Common::WeaponMount& armament);
    // A returning child reached its living parent. A child of no entry is
    // logged and changes nothing (it is not repaired), nor does one docked
    // already; false then.
    bool OnChildDocked(SimEntity& parent, SimEntity& child);
    // Every launched child that lives heads back.
    void RecallLaunched();
    // Entries whose child lives and is docked.
    int32_t DockedCount() const;
    // One slot per entry: its child, out while launched.
    std::vector<ListedSlot> Slots() const override;

    void Tick(SimEntity& entity) override;
    void PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override {}
    void Attacking(SimEntity& source, const CommandTarget& target, Common::WeaponMount& mount,
                   const Common::BarrelPose&) override {
        OnAttacking(source, target, mount);
    }

    // The cooldowns, launched marks, countdown, launching flag and docked
    // tokens, with the base's children.
    int32_t DockingSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    std::map<std::string, FlagTokenStack> tokensByArmament_;
    const DockingChildSpawnerConfig* config_;
    FlagTokenStack dockedTokens_;
    std::vector<DockingEntry*> dockingEntries_;
    int32_t replenishCountdown_ = 0;
    int32_t launchingToken_ = NoFlagToken;
    int32_t launchingTicks_ = 0;
};

} // namespace Veltor::Yarv2
