/*
 * Stores area sources in an ordered map on the world entity and answers lookups by id and by
 * position. Callers keep the id they get from adding a source and hand it back to remove it. The
 * list queries return copies in map order, so a caller may add or remove sources while walking a
 * result.
 */
#include "Veltor.Mods.Common/World/AreaSourceRegistry.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> AreaSourceRegistryConfig::Create(EntityInitContext&) const {
    return std::make_unique<AreaSourceRegistry>();
}

const TypeInfo& AreaSourceRegistryConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AreaSourceRegistryConfig>("AreaSourceRegistryConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

AreaSourceRegistry* AreaSourceRegistry::Of(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<AreaSourceRegistry>() : nullptr;
}

int32_t AreaSourceRegistry::Add(Int3Position centre, WorldLength range, float value, Float3Vector vectorValue) {
    const int32_t id = nextId_++;
    // The clamp matters because the cover test squares the range: an unclamped -300 would square
    // to 90000 and cover ground as 300 does.
    sources_[id] = AreaSource{id, centre, WorldLength(std::max(range.Length, 0)), value, vectorValue};
    return id;
}

void AreaSourceRegistry::Remove(int32_t id) { sources_.erase(id); }

// The pointer refers to the map's own element: adding or removing other sources leaves it valid,
// removing this one does not.
const AreaSource* AreaSourceRegistry::Find(int32_t id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

std::vector<AreaSource> AreaSourceRegistry::Sources() const {
    std::vector<AreaSource> all;
    all.reserve(sources_.size());
    for (const auto& [id, source] : sources_) all.push_back(source);
    return all;
}

std::vector<AreaSource> AreaSourceRegistry::SourcesCovering(Int3Position position) const {
    std::vector<AreaSource> covering;
    for (const auto& [id, source] : sources_) {
        // Widened to 64 bits before squaring, as 50000 * 50000 = 2500000000 is beyond an int32.
        const int64_t range = source.Range.Length;
        // Comparing squares avoids a root. With range 1024, a point 1024 away gives 1048576 <=
        // 1048576 and is covered; with range 0 just the centre's own ground point is.
        if ((position - source.Centre).HorizontalLengthSquared() <= range * range) covering.push_back(source);
    }
    return covering;
}

const TypeInfo& AreaSourceRegistry::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AreaSourceRegistry>("AreaSourceRegistry");
    return info;
}

} // namespace Veltor::Common
