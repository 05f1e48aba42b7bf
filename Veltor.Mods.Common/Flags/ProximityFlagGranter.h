#pragma once

// An aura: every suitable entity inside a proximity trigger around the
// entity gets a flag through its granter, and loses it when it leaves, when
// relations change, or when the component is disabled. The trigger follows
// the entity's centre on every tick and shrinks to nothing while the
// component is disabled, so that disabling revokes through ordinary exit
// reports on the next tick.
//
// Every grant remembers its source (the own entity, or the entity that
// reported an appearance) and is revoked with it. A receiver holds at most
// one grant of this component; receivers are held weakly, and one destroyed
// inside the area keeps its entry, since its exit is not acted on.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Flags/EntityPairNotices.h"
#include "Veltor.Mods.Common/Flags/GranterChoice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ExternalFlagGranter;
class ProximityTriggers;

class ProximityFlagGranterConfig final : public ConditionalComponentConfig {
public:
    // The receivers' granter flag.
    std::string FlagName;
    std::string EnableSound;
    std::string DisableSound;
    // World units, while enabled.
    int32_t Range = 3072;
    int32_t VerticalRange = 0;
    // Stances (1 enemy, 2 neutral, 4 ally) the receiver's owner may have,
    // seen from the own owner; an owner is its own ally.
    int32_t ValidRelations = 4;
    bool AffectsSelf = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ProximityFlagGranter final : public ConditionalComponent,
                                   public TickingComponent,
                                   public AddedToWorldListener,
                                   public RemovedFromWorldListener,
                                   public EntityAppearedListener,
                                   public RelationsChangedListener {
public:
    explicit ProximityFlagGranter(const ProximityFlagGranterConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // Moves or resizes the trigger when the centre or the wanted extent
    // changed, enabled or not.
    void Tick(SimEntity& entity) override;

    // The trigger's reports.
    void OnEnter(SimEntity& receiver);
    void OnExit(SimEntity& receiver);
    // A grant-only check of an entity that appeared near `reporting`, which
    // is the grant's source.
    void OnEntityAppeared(SimEntity& reporting, int32_t argument, SimEntity& receiver) override;
    // Grants or revokes after the relations toward the receiver changed.
    void Recheck(SimEntity& receiver);
    void OnRelationsChanged(SimEntity&, SimEntity& other) override { Recheck(other); }

    bool AcceptsGranter(const ExternalFlagGranter& granter, const void* source) const;

    const HeldGrants& Grants() const noexcept { return grants_; }
    int32_t TriggerRange() const noexcept { return triggerRange_; }
    int32_t WantedRange() const noexcept { return wantedRange_; }
    Int3Position TriggerPosition() const noexcept { return triggerPosition_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    bool StanceAllowed(const SimEntity& from, const SimEntity& receiver) const;
    bool WithinRange(const SimEntity& centre, const SimEntity& receiver) const;
    // Grants from the source and enters the receiver; nothing without an
    // accepting granter.
    void GrantFrom(SimEntity& source, SimEntity& receiver);
    void RevokeHeld(SimEntity& receiver);
    ProximityTriggers* Triggers() const;

    const ProximityFlagGranterConfig& config_;
    SimEntity* entity_ = nullptr;
    HeldGrants grants_;
    int32_t triggerId_ = -1;
    Int3Position triggerPosition_;
    int32_t triggerRange_ = 0;
    int32_t wantedRange_ = 0;
    int32_t triggerVerticalRange_ = 0;
    int32_t wantedVerticalRange_ = 0;
};

} // namespace Veltor::Common
