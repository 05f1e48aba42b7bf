// Arbitrary bytes as the placement commands of a peer: each five bytes are
// a command name, a producer (the sender's factory, the other participant's,
// or a raw ID), a target text, a variant number and a target cell. Both
// participants have a finished structure waiting in their factory's queue,
// and more are ordered between commands. Nothing may leave a command, the
// other participant's queue and entities are never touched, and one command
// retires at most one item of the sender's queue.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementCompletionTask.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ReplacesConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Placement/PlacementFixture.h"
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

// The first three are the types that can be ordered, and Step relies on their standing first when
// it orders more. "a" has only a footprint, and "unknown" has no descriptor.
const char* const Targets[] = {"hut", "post", "plug", "a", "unknown", ""};
const std::string_view Names[] = {PlacementCommandComponent::SinglePlacementCommand,
                                  PlacementCommandComponent::LinePlacementCommand,
                                  PlacementCommandComponent::PlugPlacementCommand, "Other"};

// One setup serves all commands of an input, so later commands meet what earlier ones placed or
// used up.
struct Run {
    Run() {
        t.w.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
        t.playerExtras.push_back(std::make_shared<PlacementCommandComponentConfig>());
        auto variants = std::make_shared<PlacementVariantsConfig>();
        // One variant has a descriptor and the other has none, so that a variant number can also
        // lead to a missing type.
        variants->Variants = {"a", "unknown"};
        auto replaces = std::make_shared<ReplacesConfig>();
        replaces->Kinds = {"rubble"};
        auto line = std::make_shared<SegmentBuilderConfig>();
        line->SegmentType = "post";
        auto plug = std::make_shared<PlugConfig>();
        plug->PlugType = "gun";
        using Common::Testing::PlacementWorld;
        t.Type("hut", 0, 1,
               {std::make_shared<StructureConfig>(), PlacementWorld::Footprint("xx", {2, 1}), variants, replaces});
        t.Type("post", 0, 1, {std::make_shared<StructureConfig>(), PlacementWorld::Footprint(), line});
        t.Type("plug", 0, 1, {std::make_shared<StructureConfig>(), PlacementWorld::Footprint(), plug});
        t.w.AddDescriptor("a", {PlacementWorld::Footprint()});
        // The rule configurations, participant extras and types are all filled in before the
        // start.
        t.Start();
        otherFactory = t.Make("factory", t.other);
        otherQueue = &otherFactory->Get<ProductionQueue>();
        t.Registry(t.other).Update();
        // Both queues get the same three orders, so the other participant also has items that a
        // wrong command could take.
        for (const char* name : {"hut", "post", "plug"}) {
            t.Order(name);
            Order(*otherQueue, name);
        }
        t.Tick(4);
    }

    // Orders one item through the queue's own entity; it serves the other participant, as t.Order
    // does for the sender.
    void Order(ProductionQueue& queue, const std::string& name) {
        CommandRecord record = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand),
                                                          queue.Entity().shared_from_this(), true);
        record.SetTargetText(name);
        record.SetExtraData(1);
        queue.Entity().DeliverCommand(record);
    }

    std::size_t OtherEntities() {
        std::size_t n = 0;
        for (const auto& [id, e] : t.w.World().EntitiesById())
            if (e->Owner() == t.other) ++n;
        return n;
    }

    // Reads op[0] to op[4], so the caller must pass five whole bytes.
    void Step(const uint8_t* op) {
        SimEntity& own = *t.owner->ParticipantEntity();
        // Remainders 0 and 3 keep the sender's factory, 1 takes the other participant's, and 2
        // uses the byte itself as an ID, such as 6.
        uint32_t producer = t.factory->ID();
        if (op[1] % 4 == 1) producer = otherFactory->ID();
        if (op[1] % 4 == 2) producer = op[1];
        // Moves the byte to bits 20 to 27 with its sign carried upwards: 0x01 becomes 0x00100000
        // and 0x80 becomes 0xF8000000, so negative values occur too.
        const int32_t variant = static_cast<int32_t>(static_cast<uint32_t>(op[3]) << 24) >> 4;
        // Both coordinates run from -1 to 8. Byte 123 gives X = 3 - 1 = 2 and Y = 2 - 1 = 1.
        const PackedCell cell(op[4] % 10 - 1, op[4] / 10 % 10 - 1, 0);
        CommandRecord command(std::string(Names[op[0] % 4]), own.shared_from_this(),
                              CommandTarget::Position(Common::Testing::CentreOf(cell.X(), cell.Y())),
                              std::string(Targets[op[2] % 6]), false, nullptr, PackedCell(variant), producer, nullptr);
        const std::size_t before = t.queue->QueuedItems().size();
        const std::vector<ProductionItem> otherBefore = otherQueue->QueuedItems();
        const std::size_t othersBefore = OtherEntities();
        // Run directly, so its effects are complete when the checks below compare them with the
        // counts taken above.
        PlacementCompletionTask(own.shared_from_this(), command, own.Get<PlacementCommandComponent>()).Run(t.w.World());
        // The 1 is added on the left because the sizes are unsigned: before - 1 would wrap round
        // for an empty queue.
        Check(t.queue->QueuedItems().size() + 1 >= before);
        Check(otherQueue->QueuedItems().size() == otherBefore.size());
        Check(OtherEntities() == othersBefore);
        // Uses a bit that the command name leaves free. Ordering and ticking come after the
        // checks, so that what time changes is not counted against the command.
        if ((op[0] & 16) != 0) {
            t.Order(Targets[op[2] % 3]);
            t.Tick(2);
        }
    }

    Common::Testing::QueueWorld t;
    std::shared_ptr<SimEntity> otherFactory;
    // Points into otherFactory, whose shared pointer keeps the queue alive.
    ProductionQueue* otherQueue = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    Run run;
    // Only whole groups of five count, 200 at most: 12 bytes make two steps and the last two bytes
    // are ignored.
    for (std::size_t at = 0; at + 5 <= size && at < 5 * 200; at += 5) run.Step(data + at);
    return 0;
}
