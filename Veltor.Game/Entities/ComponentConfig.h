#pragma once

// The base of every component configuration read from the rules. A
// component is a pair: the configuration (defaults read from the rules, and
// the factory) and the runtime component that the factory makes for each
// entity of a kind, which keeps its configuration.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class EntityInitContext;
class TypeInfo;

class ComponentConfig : public Object {
public:
    // Tells several components of the same kind on one entity apart; it
    // comes from the part after '@' of the configuration's rules key. Empty
    // for the unnamed component.
    std::string InstanceName;

    // The runtime component for the entity being built; never null. The base
    // refuses with NotSupportedError naming the class: a configuration that
    // only carries values makes no component.
    virtual std::unique_ptr<Object> Create(EntityInitContext& context) const;

    // Ordering needs of the configuration within its entity descriptor:
    // every configuration that is (or derives from, or implements) a
    // required type comes first and at least one must exist; every one of an
    // order-after type comes first when there is any. By default the types
    // of the class's DependsOnConfig and OrderAfterConfig markers (see
    // ConfigMarkers.h), the class's own first, then those of its bases.
    virtual std::vector<const TypeInfo*> RequiredTypes() const;
    virtual std::vector<const TypeInfo*> OrderAfterTypes() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ComponentConfig() = default;
    explicit ComponentConfig(std::string instanceName) : InstanceName(std::move(instanceName)) {}
};

} // namespace Veltor
