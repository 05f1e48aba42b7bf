// 10 000 turret mounts, each linked to its turret attack, turning for 100
// ticks towards aim points that circle around them (every mount is asked to
// face its point, then ticks). The reference is the floor: a plain loop
// over the same yaws doing only the TurnAngle steps of a turn towards the
// same aim, with nothing looked up. The ratio is what the component model
// (lookups, target position, idle bookkeeping) costs per mount and tick.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace RotatingMountBench {

using namespace Veltor;
using namespace Veltor::Common;

// PlaceOf, BodyYawOf and AimOf define the whole motion as functions of mount index and tick, and
// both benchmarks read them, so their aims match. One drives real mounts through FaceTarget and
// Tick; the other repeats the turn on a vector of yaws kept relative to the body. The yaws carry
// over between iterations, so a later iteration starts from where the last one ended, not from
// rest.
constexpr int32_t MountCount = 10000;
constexpr int32_t Ticks = 100;
// More than the 9 units AimOf advances in a tick, so a mount that lags closes in by at least 15 a
// tick and, once on its aim, can stay there.
constexpr int32_t TurnRate = 24;

// Bodies stand two cells apart, 100 to a row: mount 250 is at (102400, 4096).
Int3Position PlaceOf(int32_t i) { return Int3Position(2048 * (i % 100), 2048 * (i / 100), 0); }
TurnAngle BodyYawOf(int32_t i) { return TurnAngle(i * 37); }
// The aim point of mount i at the tick: a circle of 8 cells around it.
Int3Offset AimOf(int32_t i, int32_t tick) {
    // The angle is 891 units further on at tick 99 than at tick 0. When the next iteration starts
    // again at tick 0, the aim jumps 1024 - 891 = 133 units ahead, so the mounts have to catch up
    // again.
    return Int3Offset(0, -8192, 0).Rotate(IntRotation::FromYaw(TurnAngle(i * 13 + tick * 9)));
}

// Place and yaw are public and start at their defaults, because the body is created through its
// config and Tanks fills them in afterwards.
class TankBody final : public Object, public PositionSource, public OrientationSource {
public:
    PackedCell Location() const override { return PackedCell(At.X >> 10, At.Y >> 10, 0); }
    Int3Position CenterPosition() const override { return At; }
    IntRotation Orientation() const override { return IntRotation::FromYaw(Yaw); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TankBody>("MountBenchBody").Interface<PositionSource>().Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Int3Position At;
    TurnAngle Yaw;
};

class TankBodyConfig final : public ComponentConfig {
public:
    // Ignores the init context and returns a new body each time, so the one shared config can
    // serve all the tanks.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<TankBody>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TankBodyConfig>("MountBenchBodyConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct Tanks {
    Tanks() {
        auto mount = std::make_shared<RotatingMountConfig>();
        mount->TurnRate = TurnAngle(TurnRate);
        mount->EvaluateDefaultConditions();
        auto attack = std::make_shared<TurretedAttackComponentConfig>();
        attack->EvaluateDefaultConditions();
        auto frame = std::make_shared<ModelFrameConfig>();
        frame->FacingCount = 0;
        ReadOnlyLookup::Table table;
        // The name given here is the one CreateEntityInWorld asks for below; the two have to
        // match.
        table.Add("tank",
                  EntityDescriptor::FromConfigs("tank", {std::make_shared<TankBodyConfig>(), frame, attack, mount}));
        rules = std::make_unique<ReadOnlyLookup>(table);
        // The world receives a bare pointer, and it gets the descriptors before the first tank is
        // created from them.
        world.UseEntityDescriptors(rules.get());
        const TypeIndexedSet none;
        for (int32_t i = 0; i < MountCount; ++i) {
            std::shared_ptr<SimEntity> tank = world.CreateEntityInWorld("tank", none);
            TankBody& body = tank->Get<TankBody>();
            body.At = PlaceOf(i);
            body.Yaw = BodyYawOf(i);
            // Looked up once here so that the timed loop does not pay for finding the mount. The
            // pointer stays good while entities holds the tank, and it must be taken before the
            // move below, which leaves tank empty.
            mounts.push_back(&tank->Get<RotatingMountComponent>());
            entities.push_back(std::move(tank));
        }
    }
    std::unique_ptr<ReadOnlyLookup> rules; // outlives the world
    SimulationWorld world;
    std::vector<std::shared_ptr<SimEntity>> entities;
    std::vector<RotatingMountComponent*> mounts;
};

void BM_MountsOurs(benchmark::State& state) {
    Tanks tanks;
    for (auto _ : state) {
        for (int32_t tick = 0; tick < Ticks; ++tick)
            for (int32_t i = 0; i < MountCount; ++i) {
                SimEntity& tank = *tanks.entities[static_cast<size_t>(i)];
                RotatingMountComponent& mount = *tanks.mounts[static_cast<size_t>(i)];
                // The aim is relative to the body's place, so PlaceOf is added to get a world
                // position. The request comes before Tick so that the mount turns towards this
                // tick's point, not the previous one.
                benchmark::DoNotOptimize(mount.FaceTarget(tank, CommandTarget::Position(PlaceOf(i) + AimOf(i, tick))));
                mount.Tick(tank);
            }
        benchmark::DoNotOptimize(tanks.mounts[0]->MountYaw());
    }
    state.SetItemsProcessed(state.iterations() * MountCount * Ticks);
}

void BM_MountsReference(benchmark::State& state) {
    std::vector<TurnAngle> yaws(MountCount);
    for (auto _ : state) {
        for (int32_t tick = 0; tick < Ticks; ++tick)
            for (int32_t i = 0; i < MountCount; ++i) {
                TurnAngle& yaw = yaws[static_cast<size_t>(i)];
                // The mount's yaw is measured from the body, so the body's yaw is taken off the
                // direction to the aim.
                const TurnAngle wanted = AimOf(i, tick).Yaw() - BodyYawOf(i);
                if (wanted == yaw) continue;
                // The two ways round, relying on angle differences wrapping within 1024. With yaw
                // 1000 and wanted 10, left is 990 and right is 34, so the yaw steps up by 24 to
                // 1024, which is 0.
                const int32_t left = (yaw - wanted).Angle();
                const int32_t right = (wanted - yaw).Angle();
                // Less than one step away, it lands exactly on the aim; a full step would
                // overshoot and swing back. From yaw 0 to wanted 10, right is 10, so the yaw
                // becomes 10.
                if (left < TurnRate || right < TurnRate)
                    yaw = wanted;
                else
                    yaw = right < left ? yaw + TurnAngle(TurnRate) : yaw - TurnAngle(TurnRate);
            }
        benchmark::DoNotOptimize(yaws.data());
    }
    state.SetItemsProcessed(state.iterations() * MountCount * Ticks);
}

BENCHMARK(BM_MountsOurs)->Name("RotatingMount.Turn/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MountsReference)->Name("RotatingMount.Turn/Reference")->Unit(benchmark::kMillisecond);

} // namespace RotatingMountBench
