#pragma once

// One entry of a ProductionQueue: one entity being produced. The item pays
// its price a little in every frame of progress, so that the owner's money
// drains in step with the build time, and remembers how much of it came
// out of stored resources so that a refund can put that back into storage.
//
// The build time is fixed at the first tick, not when the item is queued.
// A tick makes no progress while the item is on hold, while the owner cannot
// pay the frame's share, or (slowed by the queue's ShortSupplyTimePercent)
// while the owner's supply is short. Once finished the item calls its
// completion callback in every tick, on hold or not, until the queue removes
// it.

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class ProducibleConfig;
class ProductionQueue;
class ResourceAccount;
class SupplySource;

class ProductionItem {
public:
    using CompletionCallback = std::function<void()>;

    // The descriptor and its producible configuration are looked up in the
    // rules of the queue's world; both are null for a name the rules lack
    // or an item made without a queue. A null supply means no slowdown.
    ProductionItem(ProductionQueue* queue, std::string name, int32_t price, const SupplySource* supply,
                   CompletionCallback onComplete);
    // An item of the queue for a descriptor its rules hold, which the
    // caller has looked up already: the same item without a second look-up.
    ProductionItem(ProductionQueue& queue, const EntityDescriptor& descriptor, int32_t price,
                   const SupplySource* supply, CompletionCallback onComplete);

    const std::string& Name() const noexcept { return name_; }
    ProductionQueue* Queue() const noexcept { return queue_; }
    const EntityDescriptor* Descriptor() const noexcept { return descriptor_; }
    const ProducibleConfig* Producible() const noexcept { return producible_; }
    const SupplySource* Supply() const noexcept { return supply_; }
    const CompletionCallback& OnComplete() const noexcept { return onComplete_; }

    int32_t Price() const noexcept { return price_; }
    int32_t FramesTotal() const noexcept { return framesTotal_; }
    void SetFramesTotal(int32_t value) noexcept { framesTotal_ = value; }
    int32_t FramesLeft() const noexcept { return framesLeft_; }
    void SetFramesLeft(int32_t value) noexcept { framesLeft_ = value; }
    int32_t PriceLeft() const noexcept { return priceLeft_; }
    void SetPriceLeft(int32_t value) noexcept { priceLeft_ = value; }
    int32_t PaidFromStorage() const noexcept { return paidFromStorage_; }
    void SetPaidFromStorage(int32_t value) noexcept { paidFromStorage_ = value; }
    bool OnHold() const noexcept { return onHold_; }
    void SetHold(bool paused) noexcept { onHold_ = paused; }
    bool Finished() const noexcept { return finished_; }
    void SetFinished(bool value) noexcept { finished_ = value; }
    bool TimeFixed() const noexcept { return timeFixed_; }
    void SetTimeFixed(bool value) noexcept { timeFixed_ = value; }
    int32_t ShortSupplyCounter() const noexcept { return shortSupplyCounter_; }
    void SetShortSupplyCounter(int32_t value) noexcept { shortSupplyCounter_ = value; }
    bool Looping() const noexcept { return looping_; }
    void SetLooping(bool value) noexcept { looping_ = value; }
    // The producible configuration's palette order, copied at creation.
    int32_t PaletteOrder() const noexcept { return paletteOrder_; }

    // One frame of progress, paid from the account. NullReferenceError for
    // an item made without a queue.
    void Tick(ResourceAccount& account);
    // FramesLeft as the player sees it: scaled by the queue's
    // ShortSupplyTimePercent while the supply is short.
    int32_t ShownFramesLeft() const;
    // The owner's supply falls short of its demand.
    bool SupplyShort() const;

private:
    std::string name_;
    ProductionQueue* queue_;
    CompletionCallback onComplete_;
    const EntityDescriptor* descriptor_ = nullptr;
    const ProducibleConfig* producible_ = nullptr;
    const SupplySource* supply_;
    int32_t price_;
    int32_t framesTotal_ = 1;
    int32_t framesLeft_ = 1;
    int32_t priceLeft_;
    int32_t paidFromStorage_ = 0;
    bool onHold_ = false;
    bool finished_ = false;
    bool timeFixed_ = false;
    int32_t shortSupplyCounter_ = 0;
    bool looping_ = false;
    int32_t paletteOrder_ = 0;
};

} // namespace Veltor::Common
