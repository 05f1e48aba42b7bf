#pragma once

// Makes its entity a producer for the production queues whose type
// QueueTypes lists (the queues of its owner bind to it).

#include "Veltor.Game/Simulation/ConditionalComponentConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ProducerComponentConfig : public ConditionalComponentConfig {
public:
    std::vector<std::string> QueueTypes;

    // Exact, case-sensitive comparison.
    bool ProducesFor(std::string_view queueType) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
