#pragma once

// A production queue whose producers are the owner's entities anywhere in
// the world: those with an enabled ProductionExitSpawner that produces the
// queue's type. The queue is active only while there is one; while there is
// none it lists nothing and refunds its items every frame. A finished item
// goes to the first producer of its production type that takes it (marked
// producers first, then by entity ID); when the owner has no such producer
// at all, the item is cancelled. With ScaleByProducerCount the build time
// follows the number of producers that are working (enabled, not paused).

#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <string_view>
#include <vector>

namespace Veltor::Common {

class ProducerQueue : public ProductionQueue {
public:
    ProducerQueue(const ProducerQueueConfig* config, SimEntity& entity,
                  std::optional<std::string> faction = std::nullopt);

    const ProducerQueueConfig& Config() const noexcept { return *producerConfig_; }
    // Some producer of the owner produces the queue's type.
    bool Enabled() const noexcept { return enabled_; }

    // The owner's enabled producers of the production type, in the order
    // they are tried.
    std::vector<ProducerPair> QueueProducers(std::string_view productionType) const;
    // Enabled, of the queue entity's owner and producing the type.
    bool IsProducer(const ProducerPair& pair, std::string_view productionType) const;

    void Tick(SimEntity& entity) override;
    bool Deliver(const EntityDescriptor& descriptor) override;
    ProducerPair PickProducer() const override;
    int32_t FramesFor(const EntityDescriptor& descriptor, const ProducibleConfig& producible) const override;
    std::vector<const EntityDescriptor*> ListedTypes() const override;
    std::vector<const EntityDescriptor*> UnlockedTypes() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The production type a descriptor's items are delivered as.
    std::string GroupOf(const EntityDescriptor& descriptor) const;

private:
    const ProducerQueueConfig* producerConfig_;
    bool enabled_ = false;
};

} // namespace Veltor::Common
