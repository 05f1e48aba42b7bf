#pragma once

// A counter of a participant's own entity (see ParticipantCounter).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ParticipantCounterConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
