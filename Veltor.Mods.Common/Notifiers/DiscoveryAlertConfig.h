#pragma once

// The rules of the alert an entity gives the viewing player that discovers
// it: a spoken notification, a text line and, when asked, a red marker on
// the radar. Only for entities that look hostile, unless AlertFriendly.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class DiscoveryAlertConfig final : public ComponentConfig {
public:
    std::string Notification;
    std::string TextLine;
    bool RadarPing = false;
    bool AlertFriendly = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
