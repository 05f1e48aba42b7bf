// One world tick of 1 000, 5 000 and 10 000 entities that do the work a tick
// of a game does, against the same work on plain structs in one vector.
// Each entity has:
// - a body (position source, not ticked): its centre and cell;
// - a heading (orientation source, ticked): turns its facing towards the
//   wanted one, at most 8 steps a tick;
// - a mover (ticked): steps the centre along the facing with the integer
//   sine and cosine and keeps the cell in step;
// - a health record (not ticked) and a regeneration (ticked) that heals
//   one point every 25 frames;
// - a scanner (ticked): the squared distance from the entity's centre,
//   read through the entity, to a beacon;
// - an action chain: a patrol leg towards a waypoint with the next leg
//   queued behind it; a finished leg queues the leg after next.
// The ticking components sit among the others in the order the registry
// sorts them, as rules mix them. WorldTickBench is the floor: the same
// world with one multiply-add per component.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace WorldTickRealisticBench {

using namespace Veltor;

constexpr int32_t Speed = 48;   // world units a tick
constexpr int32_t TurnRate = 8; // angle steps a tick
constexpr int32_t ArrivalSquared = 64 * 64;
constexpr int32_t RegenerationPeriod = 25;
const Int3Position Beacon(40960, 40960, 0);

// The waypoints of a patrol, by the leg's number.
Int3Position Waypoint(uint32_t seed, int32_t leg) {
    const auto s = static_cast<int32_t>(seed % 97);
    return {1024 * ((s * 7 + leg * 13) % 80), 1024 * ((s * 11 + leg * 5) % 80), 0};
}

PackedCell CellOf(Int3Position p) { return PackedCell(p.X / 1024, p.Y / 1024, 0); }

// The facing that points from one position to another: the nearest of 32
// directions, by the integer sine and cosine (what a cheap steering rule
// does; exactness does not matter here, equal work on both sides does).
TurnAngle FacingTowards(Int3Position from, Int3Position to) {
    const Int3Offset d = to - from;
    int32_t best = 0;
    int64_t bestDot = INT64_MIN;
    for (int32_t a = 0; a < 1024; a += 32) {
        const TurnAngle t(a);
        const int64_t dot = int64_t{d.X} * t.Cos() + int64_t{d.Y} * t.Sin();
        if (dot > bestDot) {
            bestDot = dot;
            best = a;
        }
    }
    return TurnAngle(best);
}

// One step of the facing towards the wanted one, the short way round.
TurnAngle TurnTowards(TurnAngle facing, TurnAngle wanted) {
    int32_t diff = (wanted - facing).Angle(); // 0..1023
    if (diff > 512) diff -= 1024;
    if (diff > TurnRate) diff = TurnRate;
    if (diff < -TurnRate) diff = -TurnRate;
    return facing + TurnAngle(diff);
}

Int3Position StepAlong(Int3Position p, TurnAngle facing) {
    return p + Int3Offset(facing.Cos() * Speed / 1024, facing.Sin() * Speed / 1024, 0);
}

class Body final : public Object, public PositionSource {
public:
    Int3Position Center;
    PackedCell Cell;
    PackedCell Location() const override { return Cell; }
    Int3Position CenterPosition() const override { return Center; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Body>("RealisticBody").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Heading final : public Object, public OrientationSource, public TickingComponent {
public:
    TurnAngle Facing;
    TurnAngle Wanted;
    IntRotation Orientation() const override { return IntRotation::FromYaw(Facing); }
    void Tick(SimEntity&) override { Facing = TurnTowards(Facing, Wanted); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Heading>("RealisticHeading")
                                          .Interface<OrientationSource>()
                                          .Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Finds its siblings once, as components do when the entity is created.
class Mover final : public Object, public TickingComponent, public CreatedListener {
public:
    Body* body = nullptr;
    Heading* heading = nullptr;
    void Created(SimEntity& e) override {
        body = &e.Get<Body>();
        heading = &e.Get<Heading>();
    }
    void Tick(SimEntity&) override {
        body->Center = StepAlong(body->Center, heading->Facing);
        body->Cell = CellOf(body->Center);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Mover>("RealisticMover").Interface<TickingComponent>().Interface<CreatedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Health final : public Object {
public:
    int32_t HP = 100;
    int32_t MaxHP = 150;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Health>("RealisticHealth");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Looks its health up every time it heals, as rare work does.
class Regeneration final : public Object, public TickingComponent {
public:
    int32_t Countdown = RegenerationPeriod;
    void Tick(SimEntity& e) override {
        if (--Countdown > 0) return;
        Countdown = RegenerationPeriod;
        Health& h = e.Get<Health>();
        if (h.HP < h.MaxHP) ++h.HP;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Regeneration>("RealisticRegeneration").Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Scanner final : public Object, public TickingComponent {
public:
    int64_t BeaconDistanceSquared = 0;
    void Tick(SimEntity& e) override { BeaconDistanceSquared = (e.CenterPosition() - Beacon).LengthSquared(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Scanner>("RealisticScanner").Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A patrol leg: aims the heading at its waypoint each tick, done on arrival.
// The leg queues the one after next when it finishes, so the chain always
// holds a queued action behind the running one.
class PatrolLeg final : public EntityAction {
public:
    PatrolLeg(uint32_t seed, int32_t leg) : seed_(seed), leg_(leg), target_(Waypoint(seed, leg)) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PatrolLeg>("RealisticPatrolLeg").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& e) override {
        const Int3Position at = e.CenterPosition();
        if ((target_ - at).HorizontalLengthSquared() <= ArrivalSquared) return true;
        e.Get<Heading>().Wanted = FacingTowards(at, target_);
        return false;
    }
    void OnLastRun(SimEntity&) override { Queue(std::make_shared<PatrolLeg>(seed_, leg_ + 2)); }

private:
    uint32_t seed_;
    int32_t leg_;
    Int3Position target_;
};

Int3Position StartOf(uint32_t seed) { return Waypoint(seed + 1, 1); }

// Ticking and non-ticking components interleaved, as a rules file lists
// them; each entity starts at its first waypoint with two legs queued.
using RealisticWorld = VeltorBench::BenchWorld<Body, Heading, Health, Mover, Regeneration, Scanner>;

void SetUpUnit(SimEntity& e, int i) {
    const uint32_t seed = e.ID();
    Body& body = e.Get<Body>();
    body.Center = StartOf(seed);
    body.Cell = CellOf(body.Center);
    e.Get<Regeneration>().Countdown = 1 + i % RegenerationPeriod;
    e.QueueAction(true, std::make_shared<PatrolLeg>(seed, 0));
    e.QueueAction(true, std::make_shared<PatrolLeg>(seed, 1));
}

void WorldTickRealistic_Ours(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RealisticWorld w(count, SetUpUnit);
    for (auto _ : state) w.World().Tick();
    benchmark::DoNotOptimize(w.World().FrameNumber());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WorldTickRealistic_Ours)
    ->Name("WorldTick.Realistic/Ours")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The same work on one struct per entity, in the order the world does it:
// every entity's action first, then each entity's ticking components.
void WorldTickRealistic_Reference(benchmark::State& state) {
    struct Unit {
        uint32_t Seed;
        Int3Position Center;
        PackedCell Cell;
        TurnAngle Facing, Wanted;
        int32_t HP = 100, MaxHP = 150, Countdown;
        int64_t BeaconDistanceSquared = 0;
        int32_t Leg = 0;
        Int3Position Target;
    };
    const auto count = static_cast<int>(state.range(0));
    std::vector<Unit> units(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Unit& u = units[static_cast<std::size_t>(i)];
        u.Seed = static_cast<uint32_t>(i);
        u.Center = StartOf(u.Seed);
        u.Cell = CellOf(u.Center);
        u.Countdown = 1 + i % RegenerationPeriod;
        u.Target = Waypoint(u.Seed, 0);
    }
    for (auto _ : state) {
        for (Unit& u : units) {
            // The arrival check runs again on the next leg in the same tick,
            // as the chain moves on to the queued action at once.
            while ((u.Target - u.Center).HorizontalLengthSquared() <= ArrivalSquared) {
                u.Leg += 1;
                u.Target = Waypoint(u.Seed, u.Leg);
            }
            u.Wanted = FacingTowards(u.Center, u.Target);
        }
        for (Unit& u : units) {
            u.Facing = TurnTowards(u.Facing, u.Wanted);
            u.Center = StepAlong(u.Center, u.Facing);
            u.Cell = CellOf(u.Center);
            if (--u.Countdown <= 0) {
                u.Countdown = RegenerationPeriod;
                if (u.HP < u.MaxHP) ++u.HP;
            }
            u.BeaconDistanceSquared = (u.Center - Beacon).LengthSquared();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(units.data());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WorldTickRealistic_Reference)
    ->Name("WorldTick.Realistic/Reference")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

} // namespace WorldTickRealisticBench
