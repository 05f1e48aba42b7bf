// The world offsets of mounted emitters asked once per frame for 10 000
// still entities, each with a turret and four points on it. Ours answers
// from the offsets kept while nothing turned; the reference computes every
// point anew on each call, as it would without the cache. The ratio is what
// the cache saves a renderer or an attack that asks every frame.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace MountedEmitterBench {

using namespace Veltor;
using namespace Veltor::Common;

// A scene of entities is built once per benchmark, before the timed loop, and nothing in it moves
// or turns afterwards. Both benchmarks walk the same kind of scene and ask for the same points,
// one through WorldOffsets for the whole list and the other through WorldOffset point by point.
// Items are counted per entity, not per point.
constexpr int EntityCount = 10000;

class StillBody final : public Object, public PositionSource, public OrientationSource {
public:
    // One body per cell, 100 to a row: body 250 stands at (51200, 2048), in cell (50, 2), with yaw
    // 250. The varied yaws keep the entities from sharing one set of results.
    explicit StillBody(int32_t i) : at_(1024 * (i % 100), 1024 * (i / 100), 0), yaw_(i % 1024) {}
    // A shift by 10 divides by the 1024 units of a cell, so the cell always agrees with
    // CenterPosition.
    PackedCell Location() const override { return PackedCell(at_.X >> 10, at_.Y >> 10, 0); }
    Int3Position CenterPosition() const override { return at_; }
    IntRotation Orientation() const override { return IntRotation::FromYaw(yaw_); }
    // The description is built on the first call and reused. It names the same two interfaces the
    // class inherits, so a change to one list belongs in the other.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StillBody>("EmitterBenchBody")
                                          .Interface<PositionSource>()
                                          .Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position at_;
    TurnAngle yaw_;
};

struct Emitters {
    Emitters() {
        turret.MountName = "turret";
        turret.PivotOffset = Int3Offset(128, 0, 256);
        frame.FacingCount = 0;
        // Has to equal the turret's MountName above, since the name is what ties these points to
        // that mount.
        emitter.MountName = "turret";
        emitter.LocalOffsets = {Int3Offset(512, 64, 32), Int3Offset(512, -64, 32), Int3Offset(480, 96, 40),
                                Int3Offset(480, -96, 40)};
        for (int32_t i = 0; i < EntityCount; ++i) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<StillBody>(i));
            parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
            // The mount and the emitter are given pointers to this struct's config members, so an
            // Emitters object has to stay where it was built while its entities are in use.
            auto mount = std::make_unique<RotatingMountComponent>(&turret);
            // Set once here and not touched by the timed loops, so offsets kept after the first
            // request stay valid.
            mount->SetMountRotation(IntRotation::FromYaw(TurnAngle(i % 512)));
            parts.push_back(std::move(mount));
            parts.push_back(std::make_unique<MountedEmitter>(&emitter));
            entities.push_back(world.CreateEntityInWorld("unit", std::move(parts)));
        }
    }
    SimulationWorld world;
    RotatingMountConfig turret;
    ModelFrameConfig frame;
    MountedEmitterConfig emitter;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

void BM_EmitterOffsetsOurs(benchmark::State& state) {
    Emitters e;
    for (auto _ : state) {
        for (const auto& entity : e.entities) {
            // The first pass over the entities still has to work the offsets out; later passes can
            // be answered from what was kept.
            auto offsets = entity->Get<MountedEmitter>().WorldOffsets(*entity);
            benchmark::DoNotOptimize(offsets.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void BM_EmitterOffsetsReference(benchmark::State& state) {
    Emitters e;
    std::vector<Int3Offset> offsets;
    for (auto _ : state) {
        for (const auto& entity : e.entities) {
            const MountedEmitter& emitter = entity->Get<MountedEmitter>();
            // Clearing keeps the capacity, so after the first entity the vector no longer
            // allocates and the loop measures the geometry.
            offsets.clear();
            for (Int3Offset local : e.emitter.LocalOffsets) offsets.push_back(emitter.WorldOffset(*entity, local));
            benchmark::DoNotOptimize(offsets.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

BENCHMARK(BM_EmitterOffsetsOurs)->Name("MountedEmitter.WorldOffsets/Ours");
BENCHMARK(BM_EmitterOffsetsReference)->Name("MountedEmitter.WorldOffsets/Reference");

} // namespace MountedEmitterBench
