#pragma once

// The world's table of area sources: circles on the ground, each with a
// value and a vector value that the rules reading the registry interpret
// (an area's strength and a direction or colour, say). Entities with an area
// source component and the map editor's placed records add and remove them.
// The world's own entity keeps the registry; a rule set that gives entities
// area sources must give the world an AreaSourceRegistryConfig.
//
// Ids count up from 0 in the order of Add and are never reused, so a source
// that is removed twice, or removed after a newer one took its place, never
// takes another source with it. Sources are kept by id.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

struct AreaSource {
    int32_t Id = -1;
    Int3Position Centre;
    WorldLength Range;
    float Value = 0;
    Float3Vector VectorValue;
};

// Gives the world entity its area-source registry; no settings.
class AreaSourceRegistryConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class AreaSourceRegistry final : public Object {
public:
    // The registry of the world's own entity, or null (no world entity, or
    // its rules give it none).
    static AreaSourceRegistry* Of(const SimulationWorld& world);

    // The new source's id. A negative range counts as 0.
    int32_t Add(Int3Position centre, WorldLength range, float value, Float3Vector vectorValue);
    // Nothing for an id that is not registered (already removed, or -1).
    void Remove(int32_t id);

    // Null when the id is not registered.
    const AreaSource* Find(int32_t id) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(sources_.size()); }
    // Every source, ascending id.
    std::vector<AreaSource> Sources() const;
    // The sources whose circle holds the position on the ground (the rim
    // counts; heights are ignored), ascending id.
    std::vector<AreaSource> SourcesCovering(Int3Position position) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::map<int32_t, AreaSource> sources_;
    int32_t nextId_ = 0;
};

} // namespace Veltor::Common
