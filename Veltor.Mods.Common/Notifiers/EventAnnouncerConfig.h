#pragma once

// The rules of an entity that announces itself when it enters the world: a
// spoken notification in its owner's faction voice and a text line, to its
// owner or to the local participant. Nothing in a match without a playing
// local participant (a replay, a server, a spectator).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class EventAnnouncerConfig final : public ConditionalComponentConfig {
public:
    std::string Notification = "UnitReady";
    std::string TextNotification;
    bool NotifyLocalParticipant = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
