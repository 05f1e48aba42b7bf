#pragma once

// The match statistics of a participant, on its own entity (see
// ParticipantStatistics).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ParticipantStatisticsConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
