#pragma once

// The base of the components that are served at berth hosts: it binds the
// client to its entity's handler switch (looked up when the entity is
// created) and tests a host's kinds against the client's own. Derived
// clients give their kind set and their answers; the base steps do nothing
// and never let the entity leave.
//
//     class Harvester : public ConditionalComponentOf<HarvesterConfig, BerthClientBase> { ... };

#include "Veltor.Mods.Common/Transport/Gathering/BerthClient.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"

namespace Veltor::Common {

class HandlerSwitch;

class BerthClientBase : public ConditionalComponent, public BerthClient {
public:
    // Null until the entity is created, or when it has no switch.
    SimEntity* Entity() const noexcept { return entity_; }
    HandlerSwitch* Switch() const noexcept { return switch_; }

    virtual BerthKindSet ClientKinds() const = 0;
    // Enabled, and the two kind sets meet.
    bool IsKindAccepted(BerthKindSet hostKinds) const;

    // The kinds fit, then the host decides whether the entity may reserve.
    // NullReferenceError before the entity is created.
    bool CanBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const override;
    // The base test forced and queued.
    bool WouldBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const override;

    void OnBerthStarted(SimEntity&, SimEntity&, BerthHost&) override {}
    bool AllowsLeave(SimEntity&, SimEntity&, BerthHost&) override { return false; }
    void OnBerthEnded(SimEntity&, SimEntity&, BerthHost&) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit BerthClientBase(const ConditionalComponentConfig* config) : ConditionalComponent(config) {}
    void OnCreated(SimEntity& entity) override;
    bool BaseBerthTest(const BerthHost& host, bool forced, bool queued) const;

private:
    SimEntity* entity_ = nullptr;
    HandlerSwitch* switch_ = nullptr;
};

} // namespace Veltor::Common
