#pragma once

// Hands a hold's cargo to the entity that replaces the hold's entity (a
// unit that turns into another): the hold of the same configuration key
// takes these entities as they are instead of creating its initial cargo.
// It exists only while the replacement is built.

#include "Veltor.Game/Entities/EntityInit.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CargoCarryOverInit final : public EntityInit {
public:
    CargoCarryOverInit(std::string configKey, std::vector<std::shared_ptr<SimEntity>> cargo)
        : ConfigKey(std::move(configKey)), Cargo(std::move(cargo)) {}

    // The instance name of the hold configuration it is meant for.
    std::string ConfigKey;
    std::vector<std::shared_ptr<SimEntity>> Cargo;

    // The carried entities' IDs, for logs; it is never read back.
    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
