#pragma once

// The owner that others see of a concealed entity: while its Concealment
// is concealed, the participant named DisguiseOwner; otherwise the real
// owner. The simulation asks without a viewer, so every machine computes
// the same world (the relation tests put real allies first themselves);
// only drawing asks for a viewer, to whom an entity of an ally shows its
// real owner. The Concealment answers the rules' appearance override from
// it, so an entity without this component is hidden but shown as it is.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Yarv2 {

class Concealment;

class ApparentOwner final : public Object, public CreatedListener {
public:
    explicit ApparentOwner(SimEntity& entity) : entity_(&entity) {}

    const Concealment* Source() const noexcept { return concealment_; }
    // The participant shown as owner to those the disguise deceives (null
    // when the disguise names no participant of the world).
    ParticipantObject* EffectiveOwner() const;
    // The owner drawn for the viewer: the real one when the viewer is its
    // ally, EffectiveOwner otherwise. Never for the simulation.
    ParticipantObject* EffectiveOwnerFor(const ParticipantObject* viewer) const;

    // Shown differently: concealed, with a disguise owner that is not the
    // real one.
    bool ShowsAnotherOwner() const;

    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* entity_;
    const Concealment* concealment_ = nullptr;
};

} // namespace Veltor::Yarv2
