// The charge-timer module's area search on a 128 x 128 map with 1000 units
// of three participants. Each square of the coarse scan asks the world's
// cell map (its bins of entity centres) for the units in the square's box
// and rates them with the decision. The reference answers the same boxes
// from a Boost.Geometry R-tree over the unit centres, built once, and runs
// the same rating, average and shuffle. Before timing, both sides must
// choose the same corner cell from the same generator state, and give the
// same units for every box.
//
// FindArea compares the whole search; FindArea.Boxes only the box queries.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/AI/AreaDecision.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManagerConfig.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"

#include "Veltor.Mods.Common/AI/BotWorld.h"
#include "Veltor.Mods.Common/Abilities/PlainAbility.h"
#include "Veltor.Mods.Common/Combat/CombatWorld.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace FindAreaBench {

using namespace Veltor;
using namespace Veltor::Common;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoostPoint = bg::model::point<int32_t, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostTree = bgi::rtree<std::pair<BoostPoint, SimEntity*>, bgi::quadratic<16>>;

constexpr int32_t Size = 128;
constexpr int32_t UnitCount = 1000;

// Squares worth a strike: at least three enemy ground units.
constexpr const char* Rules = "Decisions:\n"
                              "    storm:\n"
                              "        CommandName: StormCommand\n"
                              "        MinimumRating: 300\n"
                              "        Consideration@ground:\n"
                              "            TargetTypes: Ground\n"
                              "        Consideration@air:\n"
                              "            TargetTypes: Air\n"
                              "            Weight: 40\n";

std::shared_ptr<AiChargeTimerModuleConfig> LoadModule() {
    auto config = std::make_shared<AiChargeTimerModuleConfig>();
    TypedObjectLoader::LoadFieldsFromTextNode(*config, TextNode(SharedText(), ParseTextString(Rules, "bench", true)));
    config->EvaluateDefaultCondition();
    return config;
}

struct Box {
    Int3Position From, To;
};

struct AreaScene {
    AreaScene() {
        module = LoadModule();
        ability = std::make_shared<Common::Testing::PlainAbilityConfig>();
        ability->CommandName = "StormCommand";
        ability->BeginsReady = true;
        ability->EvaluateDefaultConditions();
        world = std::make_unique<Common::Testing::BotWorld>(
            std::vector<std::shared_ptr<ComponentConfig>>{Common::Testing::ControllerOf("normal"),
                                                          std::make_shared<ChargeTimerManagerConfig>(), module},
            false, [this](Common::Testing::RulesWorld& w) {
                w.mapSize = Size;
                w.bounds = "0,0,128,128";
                // The world's real cell index in place of the tests' list.
                w.listIndex = false;
                w.worldRuleConfigs.push_back(std::make_shared<WorldCellMapConfig>());
                w.AddDescriptor("caster",
                                {std::make_shared<Common::Testing::MadeBy>([] {
                                     return std::make_unique<Common::Testing::Spot>(Int3Position(1536, 1536, 0));
                                 }),
                                 ability});
            });
        Common::Testing::RulesWorld& w = world->w;
        SimulationWorld& sim = w.World();
        // The timer manager takes the abilities of entities made with their owner.
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*w.enemy));
        File(sim.CreateEntityInWorld("caster", values), w.enemy);
        MtRandom random(23);
        ParticipantObject* owners[] = {w.viewer, w.ally, w.enemy};
        for (int32_t i = 0; i < UnitCount; ++i) {
            const Int3Position at(random.Next(0, Size * 1024), random.Next(0, Size * 1024), 0);
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<Common::Testing::Spot>(at));
            parts.push_back(
                std::make_unique<Common::Testing::Kinds>(i % 4 == 0 ? TargetTypeSet{"Air"} : TargetTypeSet{"Ground"}));
            File(sim.CreateEntityInWorld("unit", std::move(parts)), owners[random.Next(3)]);
        }
        // The cell map bins the new centres on its tick; the bot's timer
        // appears in its first.
        sim.Tick();
        sim.Tick();
        chargeModule = &world->botEntity->Get<AiChargeTimerModule>();
        timer = world->botEntity->Get<ChargeTimerManager>().TimerFor("StormCommand");
        if (timer == nullptr || sim.CellIndex() == nullptr) throw InvalidOperationError("The scene has no timer.");
        decision = chargeModule->DecisionFor(*timer);

        const GridMap& map = *sim.Map();
        const int32_t step = decision->CoarseRadius;
        for (int32_t u = 0; u < map.Width(); u += step)
            for (int32_t v = 0; v < map.Height(); v += step) boxes.push_back(SquareBox(u, v));
    }

    // The world box of the square at (u, v), as the module cuts it.
    Box SquareBox(int32_t u, int32_t v) const {
        const GridMap& map = *world->World().Map();
        const int32_t step = decision->CoarseRadius;
        const Int3Offset height(0, 0, SimulationWorld::CircleQueryHalfHeight);
        const PackedCell from = MapCoord(u, v).ToCell(map.GridTypeValue());
        const PackedCell to = MapCoord(u + step, v + step).ToCell(map.GridTypeValue());
        return {map.CellCentre(from) - height, map.CellCentre(to) + height};
    }

    SimEntity* File(const std::shared_ptr<SimEntity>& e, ParticipantObject* owner) {
        e->SetOwner(owner);
        world->World().AddToIndexes(*e, nullptr);
        tree.insert({BoostPoint(e->CenterPosition().X, e->CenterPosition().Y), e.get()});
        world->w.kept.push_back(e);
        return e.get();
    }

    std::vector<SimEntity*> TreeQuery(const Box& box) const {
        std::vector<SimEntity*> found;
        const BoostBox query(BoostPoint(box.From.X, box.From.Y), BoostPoint(box.To.X, box.To.Y));
        for (auto it = tree.qbegin(bgi::covered_by(query)); it != tree.qend(); ++it) found.push_back(it->second);
        return found;
    }

    std::optional<PackedCell> Ours() { return chargeModule->FindArea(*timer); }

    // The module's coarse scan with the R-tree answering the boxes. The
    // bot has no frozen images, so none are rated on either side.
    std::optional<PackedCell> Reference(MtRandom& random) const {
        struct Rated {
            int32_t U, V, Rating;
        };
        std::vector<Rated> kept;
        int32_t sum = 0;
        ParticipantObject& bot = *world->w.enemy;
        const GridMap& map = *world->World().Map();
        const int32_t step = decision->CoarseRadius;
        for (int32_t u = 0; u < map.Width(); u += step)
            for (int32_t v = 0; v < map.Height(); v += step) {
                const int32_t rating = decision->RateEntities(TreeQuery(SquareBox(u, v)), bot);
                if (rating < decision->MinimumRating) continue;
                kept.push_back({u, v, rating});
                sum += rating;
            }
        if (kept.empty()) return std::nullopt;
        const int32_t average = sum / static_cast<int32_t>(kept.size());
        const int32_t gridType = map.GridTypeValue();
        for (const Rated& square : ShuffleSequence(std::move(kept), random))
            if (square.Rating >= average) return MapCoord(square.U, square.V).ToCell(gridType);
        return std::nullopt;
    }

    std::shared_ptr<AiChargeTimerModuleConfig> module;
    std::shared_ptr<Common::Testing::PlainAbilityConfig> ability;
    std::unique_ptr<Common::Testing::BotWorld> world;
    AiChargeTimerModule* chargeModule = nullptr;
    const ChargeTimer* timer = nullptr;
    const AreaDecision* decision = nullptr;
    BoostTree tree;
    // Every square's box, for the queries alone.
    std::vector<Box> boxes;
};

std::vector<SimEntity*> Sorted(std::vector<SimEntity*> entities) {
    std::sort(entities.begin(), entities.end());
    return entities;
}

AreaScene& TheScene() {
    static AreaScene scene;
    static const bool agreed = [] {
        const CellIndexService& index = *scene.world->World().CellIndex();
        std::size_t found = 0;
        for (const Box& box : scene.boxes) {
            const std::vector<SimEntity*> ours = index.EntitiesInBox(box.From, box.To);
            if (Sorted(ours) != Sorted(scene.TreeQuery(box))) std::abort();
            found += ours.size();
        }
        if (found < UnitCount / 2) std::abort();
        // The same generator state must choose the same square.
        for (int32_t seed = 1; seed <= 5; ++seed) {
            scene.world->World().SeedLocalRandom(seed);
            const std::optional<PackedCell> ours = scene.Ours();
            MtRandom same(seed);
            if (!ours.has_value() || ours != scene.Reference(same)) std::abort();
        }
        return true;
    }();
    (void)agreed;
    return scene;
}

void BM_FindAreaOurs(benchmark::State& state) {
    AreaScene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.Ours());
}
BENCHMARK(BM_FindAreaOurs)->Name("FindArea/Ours");

void BM_FindAreaReference(benchmark::State& state) {
    AreaScene& s = TheScene();
    MtRandom random(5);
    for (auto _ : state) benchmark::DoNotOptimize(s.Reference(random));
}
BENCHMARK(BM_FindAreaReference)->Name("FindArea/Reference");

void BM_BoxesOurs(benchmark::State& state) {
    AreaScene& s = TheScene();
    const CellIndexService& index = *s.world->World().CellIndex();
    for (auto _ : state)
        for (const Box& box : s.boxes) benchmark::DoNotOptimize(index.EntitiesInBox(box.From, box.To));
}
BENCHMARK(BM_BoxesOurs)->Name("FindArea.Boxes/Ours");

void BM_BoxesReference(benchmark::State& state) {
    AreaScene& s = TheScene();
    for (auto _ : state)
        for (const Box& box : s.boxes) benchmark::DoNotOptimize(s.TreeQuery(box));
}
BENCHMARK(BM_BoxesReference)->Name("FindArea.Boxes/Reference");

} // namespace FindAreaBench
