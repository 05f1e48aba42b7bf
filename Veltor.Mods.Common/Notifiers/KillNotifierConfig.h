#pragma once

// The rules of an entity whose owner is told of its kills: the spoken
// notification and the least real time between two (milliseconds). A kill
// that follows the one before within the interval stays silent and holds
// the next notice back again, so a steady stream of kills is announced once.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class KillNotifierConfig final : public ComponentConfig {
public:
    std::string Notification = "EnemyUnitKilled";
    int32_t IntervalMs = 5000;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
