/*
 * Records each processed frame as numbers and text in a fixed ring, so that a record can be read
 * after its world is gone. UpdateSyncReport takes the frame number, random state and orders first,
 * then walks entities and effects and calls DumpSyncMembers for those with a hash other than zero.
 * DumpSyncMembers reads the members through accessors that a process-wide table, guarded by its
 * own lock, keeps per class.
 */
#include "Veltor.Game/Network/Sync/SyncReport.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Sync/SyncTypeAccessors.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <map>
#include <memory>
#include <mutex>

namespace Veltor {
namespace {

struct AccessorTable {
    std::mutex Lock;
    std::map<const TypeInfo*, std::shared_ptr<const SyncTypeAccessors>> ByType;
};

AccessorTable& Accessors() {
    static AccessorTable table;
    return table;
}

// The lock is held while building, so two threads asking for the same new class get one shared
// set. If Build throws, no entry is stored and the next call tries again. The key is the address
// of the type description, so a description has to stay at its address for as long as the table is
// used.
std::shared_ptr<const SyncTypeAccessors> AccessorsOf(const TypeInfo& type) {
    AccessorTable& table = Accessors();
    std::lock_guard lock(table.Lock);
    auto found = table.ByType.find(&type);
    if (found != table.ByType.end()) return found->second;
    auto built = std::make_shared<const SyncTypeAccessors>(SyncTypeAccessors::Build(type));
    table.ByType.emplace(&type, built);
    return built;
}

} // namespace

SyncMemberValues SyncReport::DumpSyncMembers(const Object& object) {
    std::shared_ptr<const SyncTypeAccessors> accessors = AccessorsOf(object.Type());
    SyncMemberValues values{accessors->Names, SyncValueList(static_cast<int32_t>(accessors->Accessors.size()))};
    for (std::size_t i = 0; i < accessors->Accessors.size(); ++i)
        values.Texts.Set(static_cast<int32_t>(i), accessors->Accessors[i](object));
    return values;
}

void SyncReport::UpdateSyncReport(std::span<const ClientFrameEntry> orders) {
    // Once the ring is full this is the oldest record. Its lists are cleared below so that entries
    // of the earlier frame do not mix with the new ones.
    SyncFrameRecord& record = frames_[static_cast<std::size_t>(cursor_)];
    SimulationWorld* world = manager_->World();
    record.Frame = manager_->NetworkFrame();
    record.RandomLast = world != nullptr ? world->SharedRandom().Last() : 0;
    record.RandomCount = world != nullptr ? world->SharedRandom().TotalCount() : 0;
    record.ComponentEntries.clear();
    record.EffectEntries.clear();
    record.Orders.clear();
    for (const ClientFrameEntry& order : orders) record.Orders.push_back(order.ToString());
    if (world != nullptr) {
        for (const auto& [id, entity] : world->EntitiesById()) {
            for (const SyncHashEntry& synced : entity->SyncedComponents()) {
                int32_t hash = synced.Hash();
                if (hash == 0) continue;
                const ParticipantObject* owner = entity->Owner();
                record.ComponentEntries.push_back(
                    SyncComponentEntry{id, std::string(entity->DescriptorNameForMessages()),
                                       owner != nullptr ? owner->DisplayName() : std::string(NoOwnerWord),
                                       synced.Component->Type().Name(), hash, DumpSyncMembers(*synced.Component)});
            }
        }
        for (const std::unique_ptr<WorldEffect>& effect : world->Effects()) {
            int32_t hash = SyncHashOf(*effect);
            if (hash == 0) continue;
            record.EffectEntries.push_back(SyncEffectEntry{effect->Type().Name(), hash, DumpSyncMembers(*effect)});
        }
    }
    // The cursor moves last: from 6 it wraps to 0, and an exception further up leaves it in place,
    // so the next call refills the same record.
    cursor_ = (cursor_ + 1) % FrameCount;
}

} // namespace Veltor
