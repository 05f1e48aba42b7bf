#pragma once

// An entity whose footprint action may be followed by a further step: a
// queued trigger command while the footprint action runs leaves the
// follow-up command waiting behind it.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class QueuedFollowUpRelayConfig final : public ConditionalComponentConfig {
public:
    QueuedFollowUpRelayConfig();

    std::string CommandFeedback;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
