#pragma once

// The world of the simulation benchmarks: a number of entities of one
// descriptor whose components are default-made objects of the given
// classes, in that order.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <memory>

namespace VeltorBench {

// Makes one T.
template <class T>
class BenchConfig final : public Veltor::ComponentConfig {
public:
    std::unique_ptr<Veltor::Object> Create(Veltor::EntityInitContext&) const override { return std::make_unique<T>(); }
    static const Veltor::TypeInfo& StaticType() {
        static const Veltor::TypeInfo& info =
            Veltor::TypeInfo::Describe<BenchConfig>("BenchConfig." + T::StaticType().Name())
                .template Base<Veltor::ComponentConfig>();
        return info;
    }
    const Veltor::TypeInfo& Type() const override { return StaticType(); }
};

template <class... Components>
class BenchWorld {
public:
    // setUp(entity, i) runs for each entity once it is in the world.
    explicit BenchWorld(int entityCount, const std::function<void(Veltor::SimEntity&, int)>& setUp = {}) {
        Veltor::ReadOnlyLookup::Table table;
        table.Add("unit",
                  Veltor::EntityDescriptor::FromConfigs("unit", {std::make_shared<BenchConfig<Components>>()...}));
        rules_ = std::make_unique<Veltor::ReadOnlyLookup>(table);
        world_.UseEntityDescriptors(rules_.get());
        Veltor::TypeIndexedSet noInits;
        for (int i = 0; i < entityCount; ++i) {
            std::shared_ptr<Veltor::SimEntity> e = world_.CreateEntityInWorld("unit", noInits);
            if (setUp) setUp(*e, i);
        }
    }
    Veltor::SimulationWorld& World() noexcept { return world_; }

private:
    std::unique_ptr<Veltor::ReadOnlyLookup> rules_; // outlives the world
    Veltor::SimulationWorld world_;
};

} // namespace VeltorBench
