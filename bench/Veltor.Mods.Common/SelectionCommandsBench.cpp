// The selection command mode's commands and cursor for one click on an
// enemy with 1, 50 and 200 selected entities of three rules each (the
// component walk, the lazy rule offers, the priority sort, the grouping
// command), against a plain loop that asks prebuilt rules in a fixed order
// and builds the same records.

#include "Veltor.Mods.Common/Orders/TargetKindRule.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace SelectionCommandsBench {

using namespace Veltor;
using namespace Veltor::Common;

// Both benchmarks put the same click to selected units, and Scene prepares the units, the enemy,
// the selection and the pointer input before the timing. The mode is asked through Order and then
// CursorAt, with each unit's rules coming from factories. The reference shares three finished
// rules among all units and stops at the first match for each unit. CellRule is the rule that
// accepts terrain alone; the other two are TargetKindRules for different target types.
class CellRule final : public CommandTargetRule {
public:
    CellRule() : CommandTargetRule("Move", 5, "move", true, true) {}
    bool CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers, std::string& pointer) override {
        SetQueued((modifiers & QueueModifier) != 0);
        // Filled before the kind is tested, so a refusal leaves a pointer name behind as well; a
        // caller may use it only after a true result, as the reference loop does.
        pointer = Pointer();
        return target.Kind() == TargetKind::Terrain;
    }
};

// Makes a new rule on every call, so units that build theirs here share no queued state. Any
// number other than 0 and 1 gives the Ground rule.
std::shared_ptr<CommandTargetRule> Rule(int which) {
    switch (which) {
    case 0: return std::make_shared<CellRule>();
    case 1: return std::make_shared<TargetKindRule>(TargetTypeSet{"Air"}, "Shoot", 6, "shoot", true, false);
    default: return std::make_shared<TargetKindRule>(TargetTypeSet{"Ground"}, "Attack", 6, "attack", true, false);
    }
}

struct Scene {
    explicit Scene(int selected) {
        std::vector<SimEntity*> units;
        for (int i = 0; i < selected; ++i) {
            // Rows of 20 units: unit 45 stands at (300, 160), and with 200 units the last is at
            // (860, 370), well clear of the enemy at (900, 700).
            SimEntity* unit = w.Unit(w.red, {100 + (i % 20) * 40, 100 + (i / 20) * 30});
            // The move rule, with the lowest priority of 5, comes first, so the offers are not
            // already in priority order.
            Veltor::Testing::PointerWorld::Issuer(unit).makers = {[] { return Rule(0); }, [] { return Rule(1); },
                                                                  [] { return Rule(2); }};
            units.push_back(unit);
        }
        enemy = w.Unit(w.blue, {900, 700});
        w.Select(units);
        input.Buttons = PointerButtons::Right;
        input.TapCount = 1;
        cell = w.World().Map()->CellOfPosition(enemy->CenterPosition());
    }
    Veltor::Testing::PointerWorld w;
    SimEntity* enemy;
    PointerInput input;
    PackedCell cell;
    const Int2Pair point{900, 700};
};

void BM_SelectionCommandsOurs(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto* mode = TypeCast<SelectionCommandInputMode>(scene.w.Mode());
    scene.w.Unsynced([&] {
        for (auto _ : state) {
            std::size_t count = 0;
            // Adding up the name lengths walks through all the commands and gives the optimizer a
            // result it must keep.
            for (const CommandRecord& command : mode->Order(scene.w.World(), scene.cell, scene.point, scene.input))
                count += command.Name().size();
            std::optional<std::string> cursor = mode->CursorAt(scene.w.World(), scene.cell, scene.point, scene.input);
            benchmark::DoNotOptimize(count);
            benchmark::DoNotOptimize(cursor);
        }
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectionCommandsOurs)->Name("SelectionCommands/Ours")->Arg(1)->Arg(50)->Arg(200);

// The rules built once, in priority order, and asked directly.
void BM_SelectionCommandsReference(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const std::vector<SimEntity*> selected = scene.w.Selection().Selected();
    // The two rules of priority 6 stand before the move rule of 5, so the first match is also the
    // best one and no sort is needed.
    std::vector<std::shared_ptr<CommandTargetRule>> rules = {Rule(1), Rule(2), Rule(0)};
    const CommandTarget onEnemy = CommandTarget::Entity(scene.enemy->shared_from_this());
    const CommandTarget onCell = CommandTarget::Cell(*scene.w.World().Map(), scene.cell, 0);
    for (auto _ : state) {
        std::size_t count = 0;
        std::string best;
        std::vector<CommandRecord> commands;
        for (SimEntity* entity : selected) {
            // The enemy is tried before the ground under it, so the move rule, which refuses
            // anything but terrain, can win only when no rule takes the enemy.
            for (const CommandTarget* target : {&onEnemy, &onCell}) {
                bool found = false;
                for (const std::shared_ptr<CommandTargetRule>& rule : rules) {
                    int32_t modifiers = 0;
                    std::string cursor;
                    if (!rule->CanTarget(*entity, *target, modifiers, cursor)) continue;
                    commands.push_back(CommandRecord::CreateWithTarget(rule->CommandName(), entity->shared_from_this(),
                                                                       *target, false));
                    // The cursor comes from the first match that names one; later units do not
                    // replace it.
                    if (best.empty()) best = cursor;
                    found = true;
                    break;
                }
                // Leaves the target loop too, so a unit adds at most one command.
                if (found) break;
            }
        }
        for (const CommandRecord& command : commands) count += command.Name().size();
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectionCommandsReference)->Name("SelectionCommands/Reference")->Arg(1)->Arg(50)->Arg(200);

} // namespace SelectionCommandsBench
