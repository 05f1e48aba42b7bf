#pragma once

// Catches the target of its armament's attacks on a tether: the target's
// Tethered component is linked to this entity and, every tick while the
// attack goes on, lifted above it and dragged toward it. When the attack
// stops, this entity is disabled or either side leaves the world, the
// victim is let go and dropped. A new target drops the old victim first.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Yarv2/Control/TetherBeamConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor::Common {
class AttackComponent;
}

namespace Veltor::Yarv2 {

class Tethered;

class TetherBeam final : public ConditionalComponentOf<TetherBeamConfig>,
                         public TickingComponent,
                         public Common::AttackNotice,
                         public RemovedFromWorldListener,
                         public EntityDisposingListener,
                         public SyncedComponent {
public:
    explicit TetherBeam(const TetherBeamConfig& config) : ConditionalComponentOf(&config) {}

    // The victim while it is held (and still the entity it was).
    std::shared_ptr<SimEntity> Victim() const;

    void OnAttacking(SimEntity& self, const CommandTarget& target, std::string_view armament);
    void PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override {}
    void Attacking(SimEntity& self, const CommandTarget& target, Common::WeaponMount& mount,
                   const Common::BarrelPose& barrel) override;
    void Tick(SimEntity& self) override;
    void RemovedFromWorld(SimEntity&) override { LetGo(true); }
    void Disposing(SimEntity&) override { LetGo(true); }

    int32_t TetherSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    // The victim caught, even when it has since jumped or changed owner.
    std::shared_ptr<SimEntity> HeldVictim() const;
    // Releases the victim (dropping it when asked and it still lives) and
    // forgets it.
    void LetGo(bool drop);

    const Common::AttackComponent* attack_ = nullptr;
    std::weak_ptr<SimEntity> victim_;
    int32_t victimGeneration_ = 0;
    Tethered* victimTether_ = nullptr;
};

} // namespace Veltor::Yarv2
