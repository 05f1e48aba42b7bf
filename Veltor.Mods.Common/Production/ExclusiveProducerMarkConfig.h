#pragma once

// Lets the owner mark one of its structures as the preferred producer for
// some queue types: marking it clears the marks of the owner's other
// structures that produce for one of those types. A marked structure holds
// MarkedFlag, and marking gives the owner the notification and the notice.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class ExclusiveProducerMarkConfig : public ConditionalComponentConfig {
public:
    // The state flag held while marked; empty for none.
    std::string MarkedFlag;
    std::optional<std::string> MarkNotification;
    std::optional<std::string> MarkTextNotice;
    // Empty: the queue types of the entity's enabled producers.
    std::vector<std::string> QueueTypes;
    // Handed out unchanged to whoever asks for the mark's name.
    std::string ExposedName = "primary";

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
