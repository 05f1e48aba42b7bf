// Production queues over a match's worth of frames: 8 participants with 50
// factories each, every queue holding 5 items of a type that takes longer
// than the run, so that every frame each queue pays and advances its head
// and nothing completes. Ours ticks every queue for 10000 frames; the
// reference runs the same payment arithmetic (the share of the price due
// this frame, taken from the owner's cash) over flat arrays of the same
// items. The counter "allocs/tick" counts the heap allocations of our queue
// ticks (the goal is none: completions aside, a tick allocates nothing).

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistryConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ProductionQueueBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int Participants = 8;
constexpr int QueuesEach = 50;
constexpr int ItemsEach = 5;
constexpr int Frames = 10000;
// One match runs through all 3 x 10000 = 30000 frames and is not reset between iterations. Frames
// times Iterations must stay below BuildFrames, or heads would complete.
constexpr int Iterations = 3;
// Longer than every iteration together: nothing completes.
constexpr int32_t BuildFrames = 1000000;
// Less than BuildFrames, so the share due in one frame is 0 or 1, about 0.78 on average, and the
// payment is skipped on some frames.
constexpr int32_t Price = 777777;
// In 30000 frames one head pays 23333, so an owner's 50 queues take 1166650 and the cash never
// runs short.
constexpr int32_t StartingCash = 1000000000;

// The constructor builds the whole match and leaves the queues filled but not yet ticked.
// queues[i] belongs to factories[i], and the factories lie owner by owner: 0 to 49 are the first
// participant's, 350 to 399 the last one's.
struct QueueMatch {
    QueueMatch() {
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"vehicle"};
        producible->BuildDuration = BuildFrames;
        auto price = std::make_shared<PriceConfig>();
        price->Cost = Price;
        auto spawner = std::make_shared<ProductionExitSpawnerConfig>();
        spawner->ProducedTypes = {"vehicle"};
        auto queue = std::make_shared<ProductionQueueConfig>();
        queue->QueueKind = "vehicle";
        ReadOnlyLookup::Table table;
        table.Set("tank", EntityDescriptor::FromConfigs("tank", {producible, price}));
        table.Set("factory", EntityDescriptor::FromConfigs("factory", {spawner, queue}));
        table.Set("player",
                  EntityDescriptor::FromConfigs("player", {std::make_shared<PrerequisiteRegistryConfig>(),
                                                           std::make_shared<ResourceAccountConfig>(),
                                                           std::make_shared<SupplyBalanceComponentConfig>()}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        world.UseEntityDescriptors(descriptors.get());
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int p = 0; p < Participants; ++p) {
            ParticipantSetup setup;
            setup.InternalName = "Multi" + std::to_string(p);
            setup.OwnMask = 1 << p;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        // Plain pointers are taken before the vector is moved away: the objects stay in place when
        // their unique_ptrs change hands.
        std::vector<ParticipantObject*> owners;
        for (auto& p : all) owners.push_back(p.get());
        world.SetParticipants(std::move(all), owners.front());
        for (ParticipantObject* owner : owners) {
            // The participant entity must exist first, since the registry updated at the end of
            // this turn is one of its components.
            owner->BuildParticipantEntity();
            ResourceAccount::Of(owner)->SetCash(StartingCash);
            for (int q = 0; q < QueuesEach; ++q) {
                TypeIndexedSet inits;
                inits.Add(std::make_shared<OwnerInit>(*owner));
                factories.push_back(world.CreateEntity(true, "factory", inits));
            }
            // Runs once this owner's 50 factories exist and before any start command is delivered.
            owner->ParticipantEntity()->Get<PrerequisiteRegistry>().Update();
        }
        // A second pass, after every participant has its cash, its factories and an updated
        // registry. One command per factory asks for all five items.
        for (const std::shared_ptr<SimEntity>& factory : factories) {
            CommandRecord start = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), factory, true);
            start.SetTargetText("tank");
            start.SetExtraData(ItemsEach);
            factory->DeliverCommand(start);
            queues.push_back(&factory->Get<ProductionQueue>());
        }
    }

    std::unique_ptr<ReadOnlyLookup> descriptors; // outlives the world
    SimulationWorld world;
    std::vector<std::shared_ptr<SimEntity>> factories;
    std::vector<ProductionQueue*> queues;
};

void BM_ProductionQueueTicksOurs(benchmark::State& state) {
    QueueMatch match;
    // The commands must have filled the queues already, with no tick in between. After
    // SkipWithError the timed loop does not run its body.
    for (ProductionQueue* queue : match.queues)
        if (queue->QueuedItems().size() != ItemsEach) state.SkipWithError("the queues did not fill");
    int64_t allocated = 0;
    for (auto _ : state) {
        // Read just around the frame loop, so that building the match stays out of the count.
        const int64_t before = VeltorBench::AllocationsSoFar();
        for (int frame = 0; frame < Frames; ++frame)
            for (std::size_t i = 0; i < match.queues.size(); ++i) match.queues[i]->Tick(*match.factories[i]);
        allocated += VeltorBench::AllocationsSoFar() - before;
    }
    benchmark::DoNotOptimize(ResourceAccount::Of(match.world.Participants().front())->Cash());
    // 3 iterations x 10000 frames x 400 queues are 12000000 ticks. A double keeps the fraction
    // when allocations are divided by it.
    const double ticks = static_cast<double>(state.iterations()) * Frames * static_cast<double>(match.queues.size());
    state.counters["allocs/tick"] = static_cast<double>(allocated) / ticks;
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
}
// The count is fixed because the match carries on between iterations: 100 of them would reach the
// 1000000 frames of the first item.
BENCHMARK(BM_ProductionQueueTicksOurs)
    ->Name("ProductionQueueTicks/Ours")
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);

// The same items as plain numbers; only the head of each queue advances.
struct FlatItem {
    int32_t Price;
    int32_t FramesTotal;
    int32_t FramesLeft;
    int32_t PriceLeft;
};

void BM_ProductionQueueTicksReference(benchmark::State& state) {
    const int queueCount = Participants * QueuesEach;
    std::vector<FlatItem> items(static_cast<std::size_t>(queueCount * ItemsEach),
                                FlatItem{Price, BuildFrames, BuildFrames, Price});
    std::vector<int32_t> cash(Participants, StartingCash);
    for (auto _ : state) {
        for (int frame = 0; frame < Frames; ++frame)
            for (int q = 0; q < queueCount; ++q) {
                FlatItem& head = items[static_cast<std::size_t>(q * ItemsEach)];
                // What may still be unpaid after this frame. The product needs 64 bits, as 777777
                // x 1000000 overflows 32. The last frame asks for all that is left: a price of 100
                // over 4 frames leaves 100, 75, 50, 0 and so pays 0, 25, 25, 50, where the plain
                // division would end with 25 unpaid.
                const int32_t expected = head.FramesLeft == 1
                                             ? 0
                                             : static_cast<int32_t>(static_cast<int64_t>(head.Price) * head.FramesLeft /
                                                                    std::max(head.FramesTotal, 1));
                const int32_t amount = head.PriceLeft - expected;
                int32_t& owner = cash[static_cast<std::size_t>(q / QueuesEach)];
                if (amount != 0) {
                    // An owner short of cash stalls the item: neither PriceLeft nor FramesLeft
                    // changes, so the same amount is due again next frame.
                    if (owner < amount) continue;
                    owner -= amount;
                }
                head.PriceLeft = expected;
                head.FramesLeft -= 1;
            }
        benchmark::DoNotOptimize(cash.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames * queueCount);
}
BENCHMARK(BM_ProductionQueueTicksReference)
    ->Name("ProductionQueueTicks/Reference")
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);

} // namespace ProductionQueueBench
