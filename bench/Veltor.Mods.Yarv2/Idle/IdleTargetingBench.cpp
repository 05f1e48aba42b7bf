// Idle entities looking for something to attack: 500 idle gunners of three
// participants spread over a 64 x 64 map, each asked once as it would be
// every 15 ticks (IdleNearbyTargeting::OnIdle through the world's circle
// query over a cell index), against the naive search that measures the
// distance to every other entity for each of them. Both pick with the
// shared generator and keep allies first; neither queues the attack.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargeting.h"
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargetingConfig.h"

#include "Veltor.Mods.Common/Combat/CombatWorld.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace IdleTargetingBench {

using namespace Veltor;

// Compares two ways of choosing a target for every gunner in one shared world. World() builds that
// world on first use: GunnerWorld registers stub components and a BucketIndex with the rules,
// starts them, then creates the gunners and files each in the index by hand. BM_Ours goes through
// each gunner's IdleNearbyTargeting, while BM_NaiveScan reads the same gunner list directly and
// repeats the choice with plain loops. Both need the gunners to stay where they were filed.
constexpr int MapSize = 64;
// Owners are dealt in turn, so the three participants get 167, 167 and 166 gunners.
constexpr int GunnerCount = 500;
// Feeds both the scanner's radius and the naive search's reach, so the two sides look equally far;
// at 1024 units a cell that is 5120 units.
constexpr int32_t ScanCells = 5;

// An armament that builds no action: the search is what is measured.
class IdleAttack final : public Common::AttackComponent {
public:
    IdleAttack(SimEntity& entity, const Common::AttackComponentConfig& config) : AttackComponent(entity, config) {}
    // Returning null leaves the caller no action to use, and DoNotOptimize keeps the chosen target
    // from being optimised away although nothing reads it.
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity&, Common::AttackSource, const CommandTarget& target, bool,
                                                  bool, std::optional<ArgbColor>) override {
        benchmark::DoNotOptimize(target);
        return nullptr;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<IdleAttack>("BenchIdleAttack").Base<Common::AttackComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class IdleAttackConfig final : public Common::AttackComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<IdleAttack>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<IdleAttackConfig>("BenchIdleAttackConfig").Base<Common::AttackComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Stands at the centre of the cell of its LocationInit.
class PlacedSpot final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const PackedCell cell = context.Inits().Require<Common::LocationInit>().Value();
        // Cell 3 becomes 3 * 1024 + 512 = 3584, and BucketIndex shifts that right by 10 to get 3
        // back, so placement and filing agree on the cell.
        return std::make_unique<Common::Testing::Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlacedSpot>("BenchIdlePlacedSpot").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The entities filed by the cell of their centre, so that a box query reads
// only the cells it covers.
class BucketIndex final : public Object, public CellIndexService {
public:
    // One bucket per cell in row order, y * 64 + x, which makes 4096 buckets.
    BucketIndex() : cells_(MapSize * MapSize) {}
    // Stores a plain pointer without taking ownership, so the entity must outlive its entry;
    // GunnerWorld keeps the gunners alive through the rules world's kept list.
    void AddOccupant(SimEntity& e, Object*) override { Bucket(e.CenterPosition()).push_back(&e); }
    void AddBounds(SimEntity&, Object*) override {}
    // Looks in the bucket of the entity's present position, so the entity must still be in the
    // cell where it was filed, or nothing is erased.
    void RemoveOccupant(SimEntity& e, Object*) override { std::erase(Bucket(e.CenterPosition()), &e); }
    void RemoveBounds(SimEntity&, Object*) override {}
    // Returns a copy of the bucket and does no clamping, so the cell must lie on the map.
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        return cells_[static_cast<std::size_t>(cell.Y() * MapSize + cell.X())];
    }
    // Takes a as the lower and b as the upper corner on both axes, edges included, and ignores
    // height. Hits come out row by row, in filing order within a cell.
    std::vector<SimEntity*> EntitiesInBox(Int3Position a, Int3Position b) const override {
        std::vector<SimEntity*> in;
        // Clamping keeps a box that hangs over the map edge inside the table: a left edge at -600
        // shifts to cell -1 and becomes 0.
        const int x0 = std::clamp(a.X >> 10, 0, MapSize - 1), x1 = std::clamp(b.X >> 10, 0, MapSize - 1);
        const int y0 = std::clamp(a.Y >> 10, 0, MapSize - 1), y1 = std::clamp(b.Y >> 10, 0, MapSize - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (SimEntity* e : cells_[static_cast<std::size_t>(y * MapSize + x)]) {
                    const Int3Position p = e->CenterPosition();
                    // Cells on the rim are only partly covered, so each centre is tested again. A
                    // box from X 1000 to 3000 reads cells 0 to 2, yet an entity at 512 in cell 0
                    // is dropped while 1536 and 2560 stay.
                    if (p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y) in.push_back(e);
                }
        return in;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BucketIndex>("BenchIdleBucketIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<SimEntity*>& Bucket(Int3Position p) {
        // Unlike the box query this does not clamp: an X of 65536 would give column 64, which is
        // the first cell of the next row.
        return cells_[static_cast<std::size_t>((p.Y >> 10) * MapSize + (p.X >> 10))];
    }
    std::vector<std::vector<SimEntity*>> cells_;
};

class GunnerWorld {
public:
    GunnerWorld() {
        rules_.mapSize = MapSize;
        rules_.bounds = "1,1,62,62";
        rules_.listIndex = false;
        // The index has to be registered before Start(), because it is fetched from the world
        // entity right after it.
        rules_.worldParts.push_back([] { return std::make_unique<BucketIndex>(); });
        auto scanner = std::make_shared<Common::AutoTargetConfig>();
        scanner->ScanRadiusCells = ScanCells;
        scanner->EvaluateDefaultCondition();
        auto attack = std::make_shared<IdleAttackConfig>();
        attack->EvaluateDefaultConditions();
        targeting_->EvaluateDefaultCondition();
        auto kinds = std::make_shared<Common::Testing::MadeBy>(
            [] { return std::make_unique<Common::Testing::Kinds>(TargetTypeSet{"Ground"}); });
        // All gunners share these config objects; each config's Create makes the separate
        // component for an entity.
        rules_.AddDescriptor("gunner", {std::make_shared<PlacedSpot>(), kinds, attack, scanner, targeting_});
        rules_.Start();
        auto& index = rules_.World().WorldEntity()->Get<BucketIndex>();
        ParticipantObject* owners[] = {rules_.viewer, rules_.ally, rules_.enemy};
        for (int i = 0; i < GunnerCount; ++i) {
            // 1237 shares no factor with 62 * 62 = 3844, so no two gunners get the same cell. For
            // i = 4, 4948 % 3844 = 1104, which gives column 1104 % 62 + 1 = 51 and row 1104 / 62 +
            // 1 = 18. Adding 1 keeps everyone within 1 to 62, inside the bounds set above.
            const int cell = (i * 1237) % (62 * 62);
            TypeIndexedSet inits;
            inits.Add(std::make_shared<OwnerInit>(*owners[i % 3]));
            inits.Add(std::make_shared<Common::LocationInit>(PackedCell(cell % 62 + 1, cell / 62 + 1)));
            std::shared_ptr<SimEntity> e = rules_.World().CreateEntity(true, "gunner", inits);
            // The box query finds only what has been filed, so a gunner left out here would be
            // missed by it but still seen by the naive scan.
            index.AddOccupant(*e, nullptr);
            rules_.kept.push_back(e);
        }
    }
    SimulationWorld& World() { return rules_.World(); }
    const std::vector<std::shared_ptr<SimEntity>>& Gunners() const { return rules_.kept; }

private:
    std::shared_ptr<Yarv2::IdleNearbyTargetingConfig> targeting_ = std::make_shared<Yarv2::IdleNearbyTargetingConfig>();
    Common::Testing::RulesWorld rules_;
};

GunnerWorld& World() {
    // Built on the first call, which both benchmarks make before their timed loop, so setup is not
    // measured.
    static GunnerWorld world;
    return world;
}

void BM_Ours(benchmark::State& state) {
    GunnerWorld& world = World();
    for (auto _ : state)
        for (const std::shared_ptr<SimEntity>& gunner : world.Gunners())
            gunner->Get<Yarv2::IdleNearbyTargeting>().OnIdle(*gunner);
    // Counts one item per gunner asked, so the reported rate is searches per second rather than
    // passes over the world.
    state.SetItemsProcessed(state.iterations() * GunnerCount);
}

// The same choice with a distance test against every entity of the world.
void BM_NaiveScan(benchmark::State& state) {
    GunnerWorld& world = World();
    const auto& all = world.Gunners();
    MtRandom& random = world.World().SharedRandom();
    // Held in 64 bits because the squares outgrow 32: gunners 61 cells apart differ by 62464
    // units, whose square is about 3.9 billion.
    const int64_t reach = int64_t{ScanCells} * 1024;
    // Declared outside the loop so that clear() keeps their capacity and later searches seldom
    // allocate.
    std::vector<SimEntity*> allies;
    std::vector<SimEntity*> others;
    for (auto _ : state)
        for (const std::shared_ptr<SimEntity>& gunner : all) {
            allies.clear();
            others.clear();
            const Int3Position centre = gunner->CenterPosition();
            const ParticipantObject* owner = gunner->Owner();
            for (const std::shared_ptr<SimEntity>& other : all) {
                if (other == gunner || other->IsDead() || !other->IsTargetableBy(owner)) continue;
                const Int3Position p = other->CenterPosition();
                const int64_t dx = p.X - centre.X, dy = p.Y - centre.Y;
                // Compares squares to avoid a root, and the edge counts as in reach: 3 cells
                // across and 4 down is exactly 5120 units and stays, 4 and 4 is about 5793 and
                // goes.
                if (dx * dx + dy * dy > reach * reach) continue;
                (owner->IsAlliedWith(other->Owner()) ? allies : others).push_back(other.get());
            }
            // Others are considered only when no ally is in reach; the two lists are never mixed.
            const std::vector<SimEntity*>& pool = !allies.empty() ? allies : others;
            // Skipping here keeps an empty pool away from the random draw and the indexing below.
            if (pool.empty()) continue;
            SimEntity* pick = pool[static_cast<std::size_t>(random.Next(static_cast<int32_t>(pool.size())))];
            benchmark::DoNotOptimize(CommandTarget::Entity(pick->shared_from_this()));
        }
    state.SetItemsProcessed(state.iterations() * GunnerCount);
}

BENCHMARK(BM_Ours)->Name("Yarv2IdleTargeting/Ours");
BENCHMARK(BM_NaiveScan)->Name("Yarv2IdleTargeting/Reference");

} // namespace IdleTargetingBench
