// The synchronisation hash of a world of 10 000 entities with five hashed
// components each (two marked int32 members per component), against a plain
// loop that combines the same integers with the same position weights. The
// hash runs every frame, so this is its per-frame cost.

#include "Veltor.Game/Simulation/SyncedComponent.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

constexpr int EntityCount = 10000;
constexpr int KindCount = 5;

template <int N>
class Hashed final : public Object, public SyncedComponent {
public:
    int32_t Health = 100 + N;
    int32_t Ammo = 7 * N;
    static const TypeInfo& StaticType() {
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
    VeltorBench::BenchWorld<Hashed<0>, Hashed<1>, Hashed<2>, Hashed<3>, Hashed<4>> w(EntityCount);
    for (auto _ : state) benchmark::DoNotOptimize(w.World().SyncHash());
}
BENCHMARK(SyncHash_Ours)->Name("SyncHash/Ours")->Unit(benchmark::kMicrosecond);

void SyncHash_Reference(benchmark::State& state) {
    struct Values {
        int32_t Health, Ammo;
    };
    std::vector<std::array<Values, KindCount>> entities(EntityCount);
    for (auto& e : entities)
        for (int k = 0; k < KindCount; ++k) e[static_cast<std::size_t>(k)] = {100 + k, 7 * k};
    for (auto _ : state) {
        int32_t r = 0, n = 0;
        for (int32_t id = 0; id < EntityCount; ++id) {
            r += (n * id * (id + 1)) << 16;
            n += 1;
        }
        for (int32_t id = 0; id < EntityCount; ++id)
            for (const Values& v : entities[static_cast<std::size_t>(id)]) {
                r += n * (id + 1) * (v.Health ^ v.Ammo);
                n += 1;
            }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(SyncHash_Reference)->Name("SyncHash/Reference")->Unit(benchmark::kMicrosecond);

} // namespace
