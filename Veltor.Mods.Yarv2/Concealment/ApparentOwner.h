#pragma once

// The owner that others see of a concealed entity: while its Concealment
// is concealed and the viewing participant is not allied with the real
// owner, the participant named DisguiseOwner; otherwise the real owner.
// The Concealment answers the rules' appearance override from it, so an
// entity without this component is hidden but shown as it is.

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
    // The participant the viewer is shown as owner (null when the disguise
    // names no participant of the world).
    ParticipantObject* EffectiveOwner() const;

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
