// The command bar's per-frame work for 200 selected entities of mixed
// kinds: the disabled and highlighted queries of its eight buttons, with
// the selection unchanged (the cached flags are read) and with a changed
// selection stamp every frame (the cache is rebuilt), against a plain loop
// over the selection that computes the same seven flags every frame.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/UI/InGame/CommandBarLogic.h"

#include "Veltor.Mods.Common/UI/InGame/CommandBarWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace CommandBarBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::CommandBarTesting;

struct Scene {
    Scene() : w({}, BarKinds()), panel({CommandBarLogic::ButtonIds.begin(), CommandBarLogic::ButtonIds.end()}) {
        const char* kinds[] = {"fighter", "guard", "walker", "deployer", "gunner", "transformer", "restricted", "unit"};
        std::vector<SimEntity*> units;
        for (int i = 0; i < 200; ++i)
            units.push_back(w.Unit(w.red, {100 + (i % 20) * 40, 100 + (i / 20) * 30}, kinds[i % std::size(kinds)]));
        w.Select(units);
        bar = std::make_unique<CommandBarLogic>(*panel.panel, w.World(), nullptr);
    }
    Veltor::Testing::PointerWorld w;
    BarPanel panel;
    std::unique_ptr<CommandBarLogic> bar;
};

// Argument 0: the selection stays; 1: its stamp moves every frame.
void BM_CommandBarOurs(benchmark::State& state) {
    Scene scene;
    const bool changing = state.range(0) != 0;
    SelectionSet& selection = scene.w.Selection();
    for (auto _ : state) {
        if (changing) selection.SetChangeCount(selection.ChangeCount() + 1);
        int32_t shown = 0;
        for (int32_t slot = 0; slot < CommandBarLogic::SlotCount; ++slot) {
            ClickableControl* button = scene.bar->Button(static_cast<CommandBarLogic::Slot>(slot));
            shown += button->IsDisabledNow() ? 1 : 0;
            shown += button->EmphasisCheck() ? 2 : 0;
        }
        benchmark::DoNotOptimize(shown);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CommandBarOurs)->Name("CommandBar.Queries/Ours")->Arg(0)->Arg(1);

// Every flag from the selection, every frame.
void BM_CommandBarReference(benchmark::State& state) {
    Scene scene;
    const SimulationWorld& world = scene.w.World();
    const SelectionSet& selection = scene.w.Selection();
    for (auto _ : state) {
        bool flags[8] = {};
        for (SimEntity* entity : selection.Selected()) {
            if (entity->Owner() != world.LocalParticipant() || !entity->InWorld() || entity->IsDead()) continue;
            const EntityDescriptor& d = *entity->Descriptor();
            flags[0] |= d.HasConfig<AttackMoveConfig>() && d.HasConfig<MoverConfig>();
            flags[1] |= d.HasConfig<TransformToMoveConfig>();
            flags[2] |= d.HasConfig<AttackComponentConfig>();
            flags[3] |= d.HasConfig<EntityTargetCommandConfig>() && d.HasConfig<MoverConfig>();
            flags[4] |= d.HasConfig<GroundMoverConfig>();
            for (DeployCommandSource& deploy : entity->All<DeployCommandSource>())
                flags[5] |= deploy.CanDeploy(*entity, false);
            const CommandBarRestriction* restriction = entity->GetOrDefault<CommandBarRestriction>();
            flags[6] |= restriction == nullptr || !restriction->StopDisallowed();
            flags[7] |= restriction == nullptr || !restriction->QueueDisallowed();
        }
        benchmark::DoNotOptimize(flags);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CommandBarReference)->Name("CommandBar.Queries/Reference")->Arg(0)->Arg(1);

} // namespace CommandBarBench
