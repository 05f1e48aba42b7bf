#pragma once

// The passengers a carrier hands to the entity that replaces it: the hold
// of the same configuration key takes these entities as its contents as
// they are, instead of creating its initial passengers.

#include "Veltor.Game/Entities/EntityInit.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class CarrierPassengersInit final : public EntityInit {
public:
    CarrierPassengersInit(std::string configKey, std::vector<std::shared_ptr<SimEntity>> passengers)
        : ConfigKey(std::move(configKey)), Passengers(std::move(passengers)) {}

    // The instance key of the hold configuration it is meant for.
    std::string ConfigKey;
    std::vector<std::shared_ptr<SimEntity>> Passengers;

    // The passengers' IDs, for logs; never read back.
    TextNode Save() const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
