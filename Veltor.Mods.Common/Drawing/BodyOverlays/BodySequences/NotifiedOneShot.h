#pragma once

// Plays the configured sequence (in the variant of the entity's damage
// state) once on a named body when an activity on the entity begins, and
// lets the body return to its default loop. A play in progress is not
// restarted, and a sequence the body's image lacks plays nothing. The
// activity's steps and end mean nothing here.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShotConfig.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"

namespace Veltor {
class EntityInitContext;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class BodyAnimation;

class NotifiedOneShot : public Object, public ActivityNotification {
public:
    // ArgumentError when the entity has no body animation of that name.
    NotifiedOneShot(EntityInitContext& init, const NotifiedOneShotConfig& config);

    const NotifiedOneShotConfig& Config() const noexcept { return *config_; }
    BodyAnimation& Body() const noexcept { return *body_; }

    void OnNotified(SimEntity& entity);
    void Began(SimEntity& entity, SimEntity*) override { OnNotified(entity); }
    void Step(SimEntity&, SimEntity*) override {}
    void Ended(SimEntity&, SimEntity*) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NotifiedOneShotConfig* config_;
    BodyAnimation* body_;
};

} // namespace Veltor::Common
