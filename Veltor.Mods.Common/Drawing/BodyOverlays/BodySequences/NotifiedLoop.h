#pragma once

// Loops the configured sequence on a named body of the entity between a
// start and a stop: the opening and the closing notice of the entity's
// other components. It keeps no state of its own, so a stop without a start,
// or two starts, simply ask the body again. Disabled, it ignores both and
// returns the body to its default sequence at once.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoopConfig.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class NotifiedLoop : public ConditionalComponentOf<NotifiedLoopConfig>, public NotificationPairListener {
public:
    // ArgumentError when the entity has no body animation of that name.
    NotifiedLoop(EntityInitContext& init, const NotifiedLoopConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }

    void Start(SimEntity& entity);
    void Stop(SimEntity& entity);
    void OnPairOpened(SimEntity& entity) override { Start(entity); }
    void OnPairClosed(SimEntity& entity) override { Stop(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    BodyAnimation* body_;
};

} // namespace Veltor::Common
