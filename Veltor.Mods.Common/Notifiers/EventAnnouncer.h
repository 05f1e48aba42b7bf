#pragma once

// Announces the entity (see EventAnnouncerConfig) each time it enters the
// world. Only notices: nothing of the world changes.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Notifiers/EventAnnouncerConfig.h"

namespace Veltor::Common {

class EventAnnouncer final : public ConditionalComponentOf<EventAnnouncerConfig>, public AddedToWorldListener {
public:
    // The configuration must outlive the component.
    explicit EventAnnouncer(const EventAnnouncerConfig* config) : ConditionalComponentOf(config) {}

    // Nothing while disabled, without a local participant or when the local
    // participant does not play.
    void OnEvent(SimEntity& entity);
    void AddedToWorld(SimEntity& entity) override { OnEvent(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
