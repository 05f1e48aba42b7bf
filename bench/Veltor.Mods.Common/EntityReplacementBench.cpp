// 1000 entities turned into another kind in one frame. Ours runs the full
// replacement task (listeners, selection and group look-ups, health share,
// creation values, carried-over orders); the reference destroys each entity
// and creates the other kind at its cell for the same owner in a plain
// frame-end task, the floor of any replacement. Each iteration turns every
// entity into the other kind, so both sides do the same work every time.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Commands/Transforms/EntityReplacement.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/SelectionSetConfig.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace EntityReplacementBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int EntityCount = 1000;

std::shared_ptr<HealthConfig> HitPoints(int32_t points) {
    auto config = std::make_shared<HealthConfig>();
    config->HitPoints = points;
    return config;
}

struct ReplaceScene {
    ReplaceScene() {
        w.mapSize = 40;
        w.bounds = "1,1,38,38";
        w.worldRuleConfigs = {std::make_shared<SelectionSetConfig>(), std::make_shared<ControlGroupsConfig>()};
        w.AddDescriptor("tank", {std::make_shared<CellPositionConfig>(), HitPoints(1000)});
        w.AddDescriptor("deployed", {std::make_shared<CellPositionConfig>(), HitPoints(400)});
        w.Start();
        for (int i = 0; i < EntityCount; ++i) {
            TypeIndexedSet inits;
            inits.Add(std::make_shared<LocationInit>(PackedCell(1 + i % 36, 1 + i / 36)));
            inits.Add(std::make_shared<OwnerInit>(*w.viewer));
            entities.push_back(w.World().CreateEntityInWorld("tank", inits));
        }
    }
    // After each frame: the entities that now stand in their places.
    void TakeReplacements() {
        for (auto& e : entities)
            if (SimEntity* next = e->ReplacedBy()) e = next->shared_from_this();
    }
    static std::string OtherKind(const SimEntity& e) { return e.Descriptor()->Name() == "tank" ? "deployed" : "tank"; }

    RulesWorld w;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

void BM_ReplacementOurs(benchmark::State& state) {
    ReplaceScene scene;
    for (auto _ : state) {
        for (const auto& e : scene.entities) {
            auto replacement = std::make_shared<EntityReplacement>();
            replacement->Entity = e;
            auto settings = std::make_shared<ReplacementSettings>();
            settings->NewKind = ReplaceScene::OtherKind(*e);
            replacement->Settings = std::move(settings);
            EntityReplacement::QueueAtFrameEnd(std::move(replacement));
        }
        scene.w.World().Tick();
        scene.TakeReplacements();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_ReplacementOurs)->Name("EntityReplacement/Ours")->Unit(benchmark::kMicrosecond);

void BM_ReplacementReference(benchmark::State& state) {
    ReplaceScene scene;
    for (auto _ : state) {
        for (const auto& e : scene.entities) {
            scene.w.World().AddFrameEndTask([e](SimulationWorld& world) {
                const PackedCell cell = e->Location();
                ParticipantObject* owner = e->Owner();
                const std::string kind = ReplaceScene::OtherKind(*e);
                e->Destroy();
                TypeIndexedSet inits;
                inits.Add(std::make_shared<LocationInit>(cell));
                inits.Add(std::make_shared<OwnerInit>(*owner));
                e->SetReplacedBy(world.CreateEntityInWorld(kind, inits));
            });
        }
        scene.w.World().Tick();
        scene.TakeReplacements();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_ReplacementReference)->Name("EntityReplacement/Reference")->Unit(benchmark::kMicrosecond);

} // namespace EntityReplacementBench
