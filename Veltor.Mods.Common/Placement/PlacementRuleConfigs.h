#pragma once

// The plain configurations that placement reads from descriptors: what a
// structure must stand near, the world's rules about placement providers,
// and the names of the occupants a structure may share cells with. They
// carry values only; the component each makes merely keeps it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

// The entity's stand-in for a configuration that carries values only.
class ConfiguredValues : public Object {
public:
    explicit ConfiguredValues(const ComponentConfig* config) noexcept : config_(config) {}
    const ComponentConfig* Config() const noexcept { return config_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ComponentConfig* config_;
};

// The entity's configuration of class T: its descriptor's when it has one
// (the first in definition order), else the first stand-in component that
// keeps one; null when there is none.
template <class T>
const T* FindConfig(const SimEntity& entity) {
    if (const EntityDescriptor* descriptor = entity.Descriptor()) {
        const std::vector<T*>& all = descriptor->ConfigsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    for (const ConfiguredValues& kept : entity.All<ConfiguredValues>())
        if (const T* config = TypeCast<T>(kept.Config())) return config;
    return nullptr;
}

// A structure may only be placed within Distance cells of an own (or, when
// allied providers count, allied) entity carrying one of the names.
class AdjacencyRequirementConfig : public ComponentConfig {
public:
    std::set<std::string> QualifyingNames;
    int32_t Distance = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The world entity's rules about placement providers.
class PlacementRulesConfig : public ComponentConfig {
public:
    bool ProviderRequired = false;
    bool AlliedProvidersCount = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// One set of occupant names a structure may share its cells with.
class CellSharingConfig : public ComponentConfig {
public:
    std::set<std::string> SharingNames;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
