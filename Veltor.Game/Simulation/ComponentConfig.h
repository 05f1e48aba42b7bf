#pragma once

// The base of every component configuration read from the rules: the pair
// of a configuration and the component made from it per entity. Only the
// instance name lives here so far.

#include "Veltor.Game/Support/Object.h"

#include <string>

namespace Veltor {

class TypeInfo;

class ComponentConfig : public Object {
public:
    // Tells several components of the same kind on one entity apart; it
    // comes from the part after '@' of the configuration's rules key. Empty
    // for the unnamed component.
    std::string InstanceName;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ComponentConfig() = default;
    explicit ComponentConfig(std::string instanceName) : InstanceName(std::move(instanceName)) {}
};

} // namespace Veltor
