#pragma once

// Shows the aiming sequence on the named body, at the frame position of what
// it showed, while any attack component of the entity attacks; the body's
// default sequence again when none does or the component is disabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequenceConfig.h"

#include <vector>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class BodyAimSequence : public ConditionalComponentOf<BodyAimSequenceConfig>, public AttackListener {
public:
    // ArgumentError when the entity has no body of that name before it.
    BodyAimSequence(EntityInitContext& init, const BodyAimSequenceConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }
    const std::vector<AttackComponent*>& Attacks() const noexcept { return attacks_; }

    void ShowAim(bool aiming);
    void AttackStarted(SimEntity& entity, AttackComponent& attack) override;
    void AttackStopped(SimEntity& entity, AttackComponent& attack) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The attack components exist once the entity is created.
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    bool AnyAiming() const;
    bool ShowingAim() const;

    BodyAnimation* body_;
    std::vector<AttackComponent*> attacks_;
};

} // namespace Veltor::Common
