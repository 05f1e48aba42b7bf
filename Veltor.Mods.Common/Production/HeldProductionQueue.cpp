/*
 * Pairs a plain queue pointer with a weak reference to its entity, which Get tests on each call.
 */
#include "Veltor.Mods.Common/Production/HeldProductionQueue.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

namespace Veltor::Common {

HeldProductionQueue::HeldProductionQueue(ProductionQueue* queue) : queue_(queue) {
    if (queue != nullptr) producer_ = queue->Entity().weak_from_this();
}

ProductionQueue* HeldProductionQueue::Get() const noexcept {
    if (queue_ == nullptr) return nullptr;
    // Locked before queue_ is handed out; the local share keeps the entity alive during the tests,
    // but the caller gets none.
    const std::shared_ptr<SimEntity> producer = producer_.lock();
    if (producer == nullptr || !producer->InWorld() || producer->Destroyed()) return nullptr;
    return queue_;
}

} // namespace Veltor::Common
