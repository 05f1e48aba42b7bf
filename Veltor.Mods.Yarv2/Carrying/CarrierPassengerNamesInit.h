#pragma once

// The passenger types a carrier of the given hold configuration key starts
// with, in place of its configuration's InitialPassengers (a map's or a
// script's choice).

#include "Veltor.Game/Entities/EntityInit.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class CarrierPassengerNamesInit final : public EntityInit {
public:
    CarrierPassengerNamesInit(std::string configKey, std::vector<std::string> names)
        : ConfigKey(std::move(configKey)), Names(std::move(names)) {}

    std::string ConfigKey;
    std::vector<std::string> Names;

    TextNode Save() const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
