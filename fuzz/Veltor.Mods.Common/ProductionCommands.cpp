// Arbitrary bytes as the production commands of a peer among frames and
// account changes: the first byte picks the queue's merge count, whether it
// charges when queueing and its caps; then four bytes an operation (start,
// pause, cancel, frames, cash, stored resources), its descriptor and a
// 16-bit count or amount. Targets are two units, a structure, a descriptor
// that is not producible and a name the rules lack. Nothing may leave a
// command or a frame, the queue never holds more than its fixed length, and
// cash + stored resources + what the items hold + the price of what was
// delivered stays what was given (the capacity is large enough never to
// cut a refund). Two runs of the same bytes end in the same state.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityTable.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Production/QueueWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Fuzzing::Check;

const char* const Targets[] = {"tank", "jeep", "wall", "rock", "unknown"};
constexpr int32_t Capacity = 1000000000;

struct Run {
    explicit Run(uint8_t setup) {
        t.queueConfig->LoopMergeCount = static_cast<int32_t>(setup % 6) - 1;
        t.queueConfig->ChargeWhenQueued = (setup & 8) != 0;
        t.queueConfig->LengthCap = (setup & 16) != 0 ? 5 : 0;
        t.queueConfig->PerTypeCap = (setup & 32) != 0 ? 0 : 3;
        t.Type("tank", 100, 3);
        t.Type("jeep", 7, 0);
        t.Type("wall", 40, 2, {std::make_shared<StructureConfig>()});
        t.w.AddDescriptor("rock", {std::make_shared<PriceConfig>()});
        t.Start();
        ResourceAccount& account = t.Account(t.owner);
        account.SetCapacity(Capacity);
        account.SetCash(5000);
        given = 5000;
    }

    int64_t Accounted() {
        const ResourceAccount& account = t.Account(t.owner);
        int64_t total = static_cast<int64_t>(account.Cash()) + account.Resources();
        for (const ProductionItem& item : t.queue->QueuedItems())
            total += static_cast<int64_t>(item.Price()) - item.PriceLeft();
        return total + DeliveredPrice();
    }

    // The price of the delivered units. Entities come with rising IDs and
    // none leaves this world: each step reads only the ones that came since
    // the last, and counts afresh should one have left after all.
    int64_t DeliveredPrice() {
        const EntityTable& entities = t.w.World().EntitiesById();
        if (counted_ > 0 && entities.IndexAfter(lastCounted_) != counted_) {
            counted_ = 0;
            delivered_ = 0;
        }
        for (std::size_t i = counted_; i < entities.size(); ++i) {
            const auto& [id, e] = entities[i];
            if (e->Owner() == t.owner && (e->DescriptorName() == "tank" || e->DescriptorName() == "jeep"))
                delivered_ += e->DescriptorName() == "tank" ? 100 : 7;
            lastCounted_ = id;
            ++counted_;
        }
        return delivered_;
    }

    void Step(const uint8_t* op) {
        const std::string target = Targets[op[1] % 5];
        const uint32_t value = static_cast<uint32_t>(op[2]) | static_cast<uint32_t>(op[3]) << 8;
        ResourceAccount& account = t.Account(t.owner);
        switch (op[0] % 8) {
        case 0:
        case 1:
            t.Send(ProductionQueue::StartCommand, target, value % 2 == 0 ? value : 0xFFFFFFFFu, (op[0] & 8) != 0);
            break;
        case 2: t.Send(ProductionQueue::PauseCommand, target, value % 2); break;
        case 3: t.Send(ProductionQueue::CancelCommand, target, value % 2 == 0 ? value % 5 : 0xFFFFFFFFu); break;
        case 4:
        case 5: t.Tick(1 + static_cast<int>(value % 4)); break;
        case 6:
            given += static_cast<int64_t>(value) - account.Cash();
            account.SetCash(static_cast<int32_t>(value));
            break;
        case 7:
            given += static_cast<int64_t>(value) - account.Resources();
            account.SetResources(static_cast<int32_t>(value));
            break;
        }
        Check(t.queue->QueuedItems().size() <= static_cast<std::size_t>(ProductionQueue::MaxLength));
        Check(Accounted() == given);
    }

    std::vector<int64_t> State() {
        std::vector<int64_t> state{t.w.World().SyncHash(), Accounted(),
                                   static_cast<int64_t>(t.queue->QueuedItems().size())};
        for (const ProductionItem& item : t.queue->QueuedItems()) {
            state.push_back(item.FramesLeft());
            state.push_back(item.PriceLeft());
            state.push_back(item.Looping() ? 1 : 0);
        }
        return state;
    }

    Common::Testing::QueueWorld t;
    int64_t given = 0;

private:
    uint32_t lastCounted_ = 0;
    std::size_t counted_ = 0;
    int64_t delivered_ = 0;
};

std::vector<int64_t> Play(const uint8_t* data, std::size_t size) {
    Run run(size > 0 ? data[0] : 0);
    for (std::size_t at = 1; at + 4 <= size && at < 1 + 4 * 300; at += 4) run.Step(data + at);
    return run.State();
}

} // namespace

// A world that ticks reaches tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    const std::vector<int64_t> first = Play(data, size);
    Check(Play(data, size) == first);
    return 0;
}
