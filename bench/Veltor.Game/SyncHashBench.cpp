// The synchronisation hash, every frame's cost, in three worlds, each
// against a plain loop that reads the same members directly and combines
// them with the same position weights:
// - SyncHash: 1 000 to 100 000 entities with five hashed components each
//   (two marked int32 members per component), the floor of the mechanism;
// - SyncHashUnits: 1 000 to 100 000 moving ground units, each with its
//   mover, hit points, attack and automatic targeting, as rules build them
//   (cells, centre, facing, current action, hit points, owner, attack
//   state, stance and scan delay);
// - SyncHashBotMatch: the sample Duel's world after 3 000 ticks of the bot
//   match, every kind of component it has.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ComponentContainer.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Economy/TypedResourceStorage.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "BenchWorld.h"
#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace SyncHashBench {

using namespace Veltor;
using namespace Veltor::Common;

// Times SimulationWorld's hash against hand-written loops, in pairs that build equal worlds. Each
// reference loop first adds a term for every entity ID, then one for every synced component: its
// members joined by XOR, times the entity's ID plus one, times a running position n. That position
// carries on from the entities into the components, so the order of both lists is part of the
// result. Worlds, component pointers and ID lists are prepared before the timed loop. The sizes
// set here serve the first two pairs; the bot match has one world and a fixed number of
// iterations.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 5000, 10000, 100000}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// The mechanism's floor ---------------------------------------------------

constexpr int KindCount = 5;

// Each N makes a separate class with its own description and name, so an entity can carry five
// kinds of component instead of five of one kind.
template <int N>
class Hashed final : public Object, public SyncedComponent {
public:
    int32_t Health = 100 + N;
    int32_t Ammo = 7 * N;
    static const TypeInfo& StaticType() {
        // Synced marks the field named just before it, so each field needs its own call. The name
        // includes N to keep the five descriptions apart.
        static const TypeInfo& info = TypeInfo::Describe<Hashed>("BenchHashed" + std::to_string(N))
                                          .template Interface<SyncedComponent>()
                                          .Field("Health", &Hashed::Health)
                                          .Synced()
                                          .Field("Ammo", &Hashed::Ammo)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void SyncHash_Ours(benchmark::State& state) {
    // The world is built before the loop, so only the hash is timed.
    VeltorBench::BenchWorld<Hashed<0>, Hashed<1>, Hashed<2>, Hashed<3>, Hashed<4>> w(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.World().SyncHash());
}
BENCHMARK(SyncHash_Ours)->Name("SyncHash/Ours")->Apply(Sizes);

void SyncHash_Reference(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    struct Values {
        int32_t Health, Ammo;
    };
    // The values of an entity's five components lie side by side in one flat block, so this loop
    // has no lookup and no pointer to follow.
    std::vector<std::array<Values, KindCount>> entities(static_cast<std::size_t>(count));
    // The same values that Hashed<k> starts with: for k = 3, Health 103 and Ammo 21.
    for (auto& e : entities)
        for (int k = 0; k < KindCount; ++k) e[static_cast<std::size_t>(k)] = {100 + k, 7 * k};
    for (auto _ : state) {
        int32_t r = 0, n = 0;
        for (int32_t id = 0; id < count; ++id) {
            // Here n equals id. ID 0 adds nothing, ID 1 adds (1 * 1 * 2) << 16 = 131072 and ID 2
            // adds (2 * 2 * 3) << 16 = 786432.
            r += (n * id * (id + 1)) << 16;
            n += 1;
        }
        for (int32_t id = 0; id < count; ++id)
            for (const Values& v : entities[static_cast<std::size_t>(id)]) {
                // n is not reset after the entity loop. With 1000 entities the first component has
                // n = 1000 and adds 1000 * 1 * (100 ^ 0) = 100000.
                r += n * (id + 1) * (v.Health ^ v.Ammo);
                n += 1;
            }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(SyncHash_Reference)->Name("SyncHash/Reference")->Apply(Sizes);

// Moving ground units -------------------------------------------------------

// A ground mover on the LocationInit's cell, of the world's rules.
class UnitBody final : public ComponentConfig {
public:
    using Make = std::function<std::unique_ptr<Object>(PackedCell)>;
    // The factory is kept and called once for each entity created, so whatever it refers to must
    // live as long as units can still be made.
    explicit UnitBody(Make make) : make_(std::move(make)) {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        // An entity created without a LocationInit gets a default PackedCell.
        const LocationInit* at = context.GetOrDefault<LocationInit>();
        return make_(at != nullptr ? at->Value() : PackedCell());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnitBody>("BenchSyncUnitBody").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Make make_;
};

// A square open map just large enough for the units, one unit on every
// other cell, half of them each participant's, every one walking one cell
// along a row (a straight move, no path search) when the hash is taken.
struct UnitsWorld {
    // One unit per two cells needs 2 * count cells, and the extra 2 leaves a border column and row
    // on each side. For 1000 units the root of 2000 rounds up to 45, so size is 47. occupancy is
    // built from size, which works because size is declared before it.
    explicit UnitsWorld(int32_t count)
        : size(static_cast<int32_t>(std::ceil(std::sqrt(2.0 * count))) + 2), occupancy(size) {
        health->HitPoints = 500;
        attack->EvaluateDefaultCondition();
        targeting->ScanRadiusCells = 6;
        targeting->EvaluateDefaultCondition();
        // The lambda holds this and reads rules and pathFinder only when a unit is created. Both
        // are still null here, so they must be set before the first CreateEntity("unit"). The
        // captured address stays valid because UnitsWorld can be neither copied nor moved.
        auto body = std::make_shared<UnitBody>([this](PackedCell cell) {
            GroundMoverStart start;
            start.Cell = cell;
            return std::make_unique<GroundMover>(moverConfig, *rules, occupancy, pathFinder.get(), start);
        });
        ReadOnlyLookup::Table table;
        table.Set("world", EntityDescriptor::FromConfigs(
                               "world", {std::make_shared<Veltor::Common::Testing::GridIndexConfig>()}));
        // This order is the order in which a unit's components enter the hash;
        // SyncHashUnits_Reference adds its four terms in the same order.
        table.Set("unit", EntityDescriptor::FromConfigs("unit", {body, health, attack, targeting}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        ::Veltor::Testing::CellData data;
        data.tileOf = [](int32_t, int32_t) { return TerrainTileRef(1, 0); };
        // The bounds take in the whole map: "0,0,46,46" for size 47.
        const std::string bounds = fmt::format("0,0,{},{}", size - 1, size - 1);
        world = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(*content, size, size, bounds, data),
                                                  nullptr, WorldKind::Match);
        owners = Veltor::Common::Testing::AddTwoHostileParticipants(*world);
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        // The movement rules and the path finder both need the world's map, so they can only be
        // made once the world exists.
        rules =
            std::make_unique<TerrainMovementRules>(config, *world->Map(), std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(*world->Map(), occupancy);
        // Set before any unit is created, since the factory hands moverConfig to each mover.
        moverConfig.Speed = 64;

        for (int32_t i = 0; i < count; ++i) {
            // Takes every second cell, row by row, inside the border. With size 47, unit 22 stands
            // at (45, 1) and unit 23 at (2, 2). The next cell to the right is thus no other unit's
            // start, and even from column 45 it is column 46, still on the map.
            const PackedCell cell((i * 2) % (size - 2) + 1, (i * 2) / (size - 2) + 1);
            TypeIndexedSet inits;
            inits.Add(std::make_shared<OwnerInit>(*owners[static_cast<std::size_t>(i % 2)]));
            inits.Add(std::make_shared<LocationInit>(cell));
            units.push_back(world->CreateEntity(true, "unit", inits));
        }
        // Moves are queued only after all units stand on their cells. One cell is 1024 along X, so
        // the offset and the next cell describe the same step.
        for (const auto& e : units) {
            GroundMover& mover = e->Get<GroundMover>();
            const PackedCell next(mover.FromCell().X() + 1, mover.FromCell().Y());
            const Int3Position from = mover.CenterPosition();
            e->QueueAction(false, mover.LinearMove(*e, from, from + Int3Offset(1024, 0, 0), next));
        }
        // The ticks let the queued moves begin, so the hash meets units on their way and not at
        // rest.
        for (int tick = 0; tick < 3; ++tick) world->Tick();
    }
    // Takes things down in the reverse order of their use. The units go first, with their queued
    // actions, because their movers were given the rules and the path finder; those two go next,
    // because they were built on the world's map. The world is reset here and not left to the
    // members' own destruction, which would destroy occupancy before it.
    ~UnitsWorld() {
        for (auto& e : units)
            if (e->InWorld()) world->RemoveEntity(*e);
        for (auto& e : units) e->ReleaseActions();
        units.clear();
        pathFinder.reset();
        rules.reset();
        world.reset();
    }

    int32_t size;
    std::shared_ptr<HealthConfig> health = std::make_shared<HealthConfig>();
    std::shared_ptr<FacingAttackComponentConfig> attack = std::make_shared<FacingAttackComponentConfig>();
    std::shared_ptr<AutoTargetConfig> targeting = std::make_shared<AutoTargetConfig>();
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    std::vector<ParticipantObject*> owners;
    TerrainMovementRulesConfig config;
    GroundMoverConfig moverConfig;
    Veltor::Common::Testing::GridOccupancy occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
    std::vector<std::shared_ptr<SimEntity>> units;
};

// A missing owner gives 0, which leaves an XOR unchanged.
int32_t OwnerTerm(const ParticipantObject* owner) { return owner == nullptr ? 0 : owner->Hash(); }
// Neither value is zero, so a false flag also adds to the sum.
int32_t Flag(bool value) { return value ? 0xaaa : 0x555; }

// The members of a unit read through its components' own getters.
struct UnitParts {
    // The entity's ID plus one, so that an entity with ID 0 still counts.
    int32_t Weight;
    // The pointers are borrowed from the units' components and hold only while the UnitsWorld
    // lives.
    const GroundMover* Mover;
    const Health* Hits;
    const AttackComponent* Attack;
    const AutoTargetComponent* Targeting;
};

// Every unit's parts in the hash's order (ascending ID, the components in
// the order the descriptor lists them).
std::vector<UnitParts> PartsOf(const UnitsWorld& w) {
    std::vector<UnitParts> parts;
    // The Get calls are made here, once per unit, which keeps component lookup out of the
    // reference's timed loop.
    for (const auto& e : w.units)
        parts.push_back({static_cast<int32_t>(e->ID()) + 1, &e->Get<GroundMover>(), &e->Get<Health>(),
                         &e->Get<AttackComponent>(), &e->Get<AutoTargetComponent>()});
    return parts;
}

void SyncHashUnits_Ours(benchmark::State& state) {
    UnitsWorld w(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.world->SyncHash());
}
BENCHMARK(SyncHashUnits_Ours)->Name("SyncHashUnits/Ours")->Apply(Sizes);

void SyncHashUnits_Reference(benchmark::State& state) {
    UnitsWorld w(static_cast<int32_t>(state.range(0)));
    const std::vector<UnitParts> parts = PartsOf(w);
    std::vector<int32_t> ids;
    // The IDs come from the world and not from w.units, because every entity in it takes a
    // position, not just the units. Otherwise n would start too low for the components.
    for (const auto& [id, entity] : w.world->EntitiesById()) ids.push_back(static_cast<int32_t>(id));
    for (auto _ : state) {
        int32_t r = 0, n = 0;
        for (int32_t id : ids) {
            r += (n * id * (id + 1)) << 16;
            n += 1;
        }
        for (const UnitParts& p : parts) {
            const GroundMover& m = *p.Mover;
            // All five members join in one XOR, so a mover takes a single position however many
            // members it has.
            const int32_t mover = m.FromCell().Bits() ^ m.StepCell().Bits() ^ m.CenterPosition().Hash() ^
                                  m.Facing().Angle() ^ m.CurrentActionKind();
            r += n * p.Weight * mover;
            n += 1;
            // Each component has its own n, so equal values in two components of a unit still add
            // different terms.
            r += n * p.Weight * (p.Hits->HitPoints() ^ OwnerTerm(p.Hits->EntityOwner()));
            n += 1;
            r += n * p.Weight * Flag(p.Attack->IsAttacking());
            n += 1;
            r += n * p.Weight * (p.Targeting->Stance() ^ p.Targeting->ScanDelay());
            n += 1;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(SyncHashUnits_Reference)->Name("SyncHashUnits/Reference")->Apply(Sizes);

// The bot match's world
// ---------------------------------------------------------

constexpr int32_t BotMatchTicks = 3000;

// Runs the sample match up to the tick and hands its world to `measure`
// there; false (with the reason given to the state) when it cannot run.
bool AtBotMatchTick(benchmark::State& state, const std::function<void(SimulationWorld&)>& measure) {
    HeadlessMatchSettings settings;
    settings.ContentFolder = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
    settings.Map = "Duel";
    settings.TickLimit = BotMatchTicks;
    try {
        auto content = std::make_shared<HeadlessMatchContent>(settings.ContentFolder, &Veltor::iOS::RegisterAllTypes);
        HeadlessMatchRunner runner(settings, content);
        bool measured = false;
        // The measurement runs inside the match, while Run is waiting for the observer to return,
        // so the world can't advance during it. The measured flag allows one call only, since a
        // benchmark state can be looped over just once.
        runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
            if (tick != BotMatchTicks || measured) return;
            measured = true;
            measure(world);
        });
        runner.Run();
        // Without this a match that ends early would leave the benchmark with no timed loop and no
        // reason given.
        if (!measured) state.SkipWithError("The match ended before the tick the hash is measured at.");
        return measured;
    } catch (const std::exception& error) {
        // A failure while loading or playing is reported for this benchmark, and the others can
        // still run.
        state.SkipWithError(error.what());
        return false;
    }
}

void SyncHashBotMatch_Ours(benchmark::State& state) {
    AtBotMatchTick(state, [&](SimulationWorld& world) {
        // Set before the timed loop, so the count costs no measured time.
        state.counters["synced_components"] =
            static_cast<double>(world.Components().ContainerFor<SyncedComponent>().Count());
        for (auto _ : state) benchmark::DoNotOptimize(world.SyncHash());
    });
}
// The fixed count keeps the library from calling the function repeatedly to find one, which would
// play all 3000 ticks again each time.
BENCHMARK(SyncHashBotMatch_Ours)->Name("SyncHashBotMatch/Ours")->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same components read through their own getters, by a switch on
// their class, in the hash's order.
void SyncHashBotMatch_Reference(benchmark::State& state) {
    AtBotMatchTick(state, [&](SimulationWorld& world) {
        enum class Kind { Mover, Hits, Attack, Targeting, Account, Queue, Storage, Gatherer, Other };
        struct Entry {
            int32_t Weight;
            Kind What;
            const Object* Component;
        };
        std::vector<Entry> entries;
        ComponentContainer& synced = world.Components().ContainerFor<SyncedComponent>();
        // Walks the container by index, so entries keep its order and with it their positions in
        // the sum.
        for (std::size_t i = 0; i < synced.Count(); ++i) {
            const Object& c = synced.ObjectAt(i);
            // The first match wins. The class is found once, before timing, and the stored kind is
            // what makes the static_casts in the switch valid. A new kind therefore needs both a
            // test here and a case there.
            const Kind kind = dynamic_cast<const GroundMover*>(&c)            ? Kind::Mover
                              : dynamic_cast<const Health*>(&c)               ? Kind::Hits
                              : dynamic_cast<const AttackComponent*>(&c)      ? Kind::Attack
                              : dynamic_cast<const AutoTargetComponent*>(&c)  ? Kind::Targeting
                              : dynamic_cast<const ResourceAccount*>(&c)      ? Kind::Account
                              : dynamic_cast<const ProductionQueue*>(&c)      ? Kind::Queue
                              : dynamic_cast<const TypedResourceStorage*>(&c) ? Kind::Storage
                              : dynamic_cast<const ResourceGatherer*>(&c)     ? Kind::Gatherer
                                                                              : Kind::Other;
            entries.push_back({static_cast<int32_t>(synced.IdAt(i)) + 1, kind, &c});
        }
        std::vector<int32_t> ids;
        for (const auto& [id, entity] : world.EntitiesById()) ids.push_back(static_cast<int32_t>(id));
        for (auto _ : state) {
            int32_t r = 0, n = 0;
            for (int32_t id : ids) {
                r += (n * id * (id + 1)) << 16;
                n += 1;
            }
            for (const Entry& e : entries) {
                // Stays 0 for Kind::Other, which adds nothing to r.
                int32_t h = 0;
                switch (e.What) {
                case Kind::Mover: {
                    const auto& m = static_cast<const GroundMover&>(*e.Component);
                    h = m.FromCell().Bits() ^ m.StepCell().Bits() ^ m.CenterPosition().Hash() ^ m.Facing().Angle() ^
                        m.CurrentActionKind();
                    break;
                }
                case Kind::Hits: {
                    const auto& c = static_cast<const Health&>(*e.Component);
                    h = c.HitPoints() ^ OwnerTerm(c.EntityOwner());
                    break;
                }
                case Kind::Attack: h = Flag(static_cast<const AttackComponent&>(*e.Component).IsAttacking()); break;
                case Kind::Targeting: {
                    const auto& c = static_cast<const AutoTargetComponent&>(*e.Component);
                    h = c.Stance() ^ c.ScanDelay();
                    break;
                }
                case Kind::Account: {
                    const auto& c = static_cast<const ResourceAccount&>(*e.Component);
                    h = c.Cash() ^ c.Resources() ^ c.Capacity();
                    break;
                }
                case Kind::Queue: h = static_cast<const ProductionQueue&>(*e.Component).ItemsSyncValue(); break;
                case Kind::Storage: h = static_cast<const TypedResourceStorage&>(*e.Component).SyncValue(); break;
                case Kind::Gatherer: h = static_cast<const ResourceGatherer&>(*e.Component).CarriedSyncValue(); break;
                case Kind::Other: break;
                }
                // For an entity with ID 4, at n = 10 and with h = 6, the term is 10 * 5 * 6 = 300.
                r += n * e.Weight * h;
                // Advances for every entry, also when h is 0, so that later components keep their
                // positions.
                n += 1;
            }
            benchmark::DoNotOptimize(r);
        }
    });
}
// Plays its own match to the same tick, with the same fixed number of iterations.
BENCHMARK(SyncHashBotMatch_Reference)
    ->Name("SyncHashBotMatch/Reference")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

} // namespace SyncHashBench
