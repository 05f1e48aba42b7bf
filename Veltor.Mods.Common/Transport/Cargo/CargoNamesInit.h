#pragma once

// The descriptor names of the cargo a new hold is built with, in place of
// its configuration's InitialCargo.

#include "Veltor.Game/Entities/EntityInit.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class CargoNamesInit final : public EntityInit {
public:
    explicit CargoNamesInit(std::vector<std::string> names) : Names(std::move(names)) {}

    std::vector<std::string> Names;

    // The node's value is the list of names.
    void Initialize(const TextNode& node) override;
    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CargoNamesInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
