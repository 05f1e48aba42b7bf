// The registry's single-component lookup (type to container, then a binary
// search of the entity's entry) against a sorted std::vector searched with
// std::lower_bound, per type, for 10 000 entities with one component of each
// of 20 types, looked up in the same shuffled order.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ComponentRegistryBench {

using namespace Veltor;

constexpr int EntityCount = 10000;
constexpr int TypeCount = 20;

// Each N makes a separate C++ type with its own type information, named "Part0" to "Part19" here,
// so the registry sees 20 unrelated component types.
template <int N>
class Part : public Object {
public:
    int32_t Value = N;
    static const TypeInfo& StaticType() {
        // The static local describes the type once per N; later calls only return the reference.
        static const TypeInfo& info = TypeInfo::Describe<Part>("Part" + std::to_string(N));
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The reference lists hold raw pointers to components that the entities own, so the entities must
// be kept for as long as the lists are used.
struct Fixture {
    SimulationWorld world;
    std::vector<std::shared_ptr<SimEntity>> entities;
    std::vector<uint32_t> order; // lookup order: entity indexes, shuffled
    // Reference: per type, (ID, component) sorted by ID.
    std::array<std::vector<std::pair<uint32_t, Object*>>, TypeCount> reference;

    template <int... N>
    std::vector<std::unique_ptr<Object>> MakeParts(std::integer_sequence<int, N...>) {
        // The comma fold below runs from left to right, so the part at index t is Part<t>. The
        // constructor relies on this when it files component t under type t.
        std::vector<std::unique_ptr<Object>> parts;
        (parts.push_back(std::make_unique<Part<N>>()), ...);
        return parts;
    }

    Fixture() {
        for (int i = 0; i < EntityCount; ++i) {
            auto e = world.CreateEntity(false, "unit", MakeParts(std::make_integer_sequence<int, TypeCount>()));
            // The pairs are appended in creation order and not sorted afterwards, so the binary
            // search depends on IDs rising from one entity to the next.
            for (int t = 0; t < TypeCount; ++t)
                reference[static_cast<std::size_t>(t)].emplace_back(e->ID(),
                                                                    e->Components()[static_cast<std::size_t>(t)].get());
            entities.push_back(std::move(e));
        }
        // A fixed seed gives the same order on every run. The shuffle swaps each slot, from the
        // last down, with one at or below it; the cast before the modulo keeps the index within 0
        // to i. Shuffled lookups do not profit from walking the entities in memory order.
        MtRandom random(12345);
        for (uint32_t i = 0; i < EntityCount; ++i) order.push_back(i);
        for (std::size_t i = order.size() - 1; i > 0; --i)
            std::swap(order[i], order[static_cast<std::size_t>(random.Next()) % (i + 1)]);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

template <int... N>
int32_t LookUpAll(ComponentRegistry& r, const SimEntity& e, std::integer_sequence<int, N...>) {
    // Expands to one lookup per type, each with its type known at compile time, and counts the
    // ones found: 20 for every entity of the fixture.
    return (static_cast<int32_t>(r.GetOrDefault<Part<N>>(e) != nullptr) + ...);
}

void ComponentLookup_Ours(benchmark::State& state) {
    Fixture& f = Shared();
    ComponentRegistry& r = f.world.Components();
    std::size_t i = 0;
    for (auto _ : state) {
        const SimEntity& e = *f.entities[f.order[i]];
        benchmark::DoNotOptimize(LookUpAll(r, e, std::make_integer_sequence<int, TypeCount>()));
        // Wraps round after the last entity, so the run may last for any number of iterations.
        i = (i + 1) % f.order.size();
    }
    // One iteration serves one entity but makes 20 lookups, and it is the lookups that are
    // counted.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * TypeCount);
}

void ComponentLookup_Reference(benchmark::State& state) {
    Fixture& f = Shared();
    std::size_t i = 0;
    for (auto _ : state) {
        uint32_t id = f.entities[f.order[i]]->ID();
        int32_t sum = 0;
        for (const auto& list : f.reference) {
            auto it = std::lower_bound(
                list.begin(), list.end(), id,
                [](const std::pair<uint32_t, Object*>& entry, uint32_t key) { return entry.first < key; });
            // The iterator is used without a test against the end because every entity has an
            // entry in each list. An ID missing from a list would break this.
            sum += static_cast<int32_t>(it->second != nullptr);
        }
        benchmark::DoNotOptimize(sum);
        i = (i + 1) % f.order.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * TypeCount);
}

BENCHMARK(ComponentLookup_Ours)->Name("ComponentLookup/Ours");
BENCHMARK(ComponentLookup_Reference)->Name("ComponentLookup/Reference");

} // namespace ComponentRegistryBench
