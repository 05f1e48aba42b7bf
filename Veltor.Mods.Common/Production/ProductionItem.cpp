#include "Veltor.Mods.Common/Production/ProductionItem.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Flags/SupplySource.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

ProductionItem::ProductionItem(ProductionQueue* queue, std::string name, int32_t price, const SupplySource* supply,
                               CompletionCallback onComplete)
    : name_(std::move(name)), queue_(queue), onComplete_(std::move(onComplete)), supply_(supply), price_(price),
      priceLeft_(price) {
    if (queue_ != nullptr) {
        descriptor_ = queue_->FindDescriptor(name_);
        producible_ = descriptor_ != nullptr ? descriptor_->GetConfigOrDefault<ProducibleConfig>() : nullptr;
    }
    if (producible_ != nullptr) paletteOrder_ = producible_->PaletteOrder;
}

ProductionItem::ProductionItem(ProductionQueue& queue, const EntityDescriptor& descriptor, int32_t price,
                               const SupplySource* supply, CompletionCallback onComplete)
    : name_(descriptor.Name()), queue_(&queue), onComplete_(std::move(onComplete)), descriptor_(&descriptor),
      producible_(descriptor.GetConfigOrDefault<ProducibleConfig>()), supply_(supply), price_(price),
      priceLeft_(price) {
    if (producible_ != nullptr) paletteOrder_ = producible_->PaletteOrder;
}

bool ProductionItem::SupplyShort() const { return supply_ != nullptr && supply_->Supply() < supply_->Demand(); }

void ProductionItem::Tick(ResourceAccount& account) {
    if (queue_ == nullptr) throw NullReferenceError(fmt::format("The production item '{}' has no queue.", name_));
    if (!timeFixed_) {
        if (descriptor_ == nullptr || producible_ == nullptr)
            throw KeyNotFoundError(fmt::format("The rules define no producible entity '{}'.", name_));
        const int32_t t = queue_->FramesFor(*descriptor_, *producible_);
        if (t > 0) framesTotal_ = framesLeft_ = t;
        timeFixed_ = true;
    }
    if (finished_) {
        if (onComplete_) onComplete_();
        return;
    }
    if (onHold_) return;
    if (SupplyShort()) {
        shortSupplyCounter_ -= 100;
        if (shortSupplyCounter_ >= 0) return;
        shortSupplyCounter_ += queue_->QueueConfig().ShortSupplyTimePercent;
    }
    if (!queue_->QueueConfig().ChargeWhenQueued) {
        // What should still be unpaid after this frame; the last frame pays
        // the rest, so the payments add up to the price exactly.
        const int64_t share = static_cast<int64_t>(price_) * framesLeft_ / std::max(framesTotal_, 1);
        const int32_t expected = framesLeft_ == 1 ? 0 : SaturatingCast<int32_t>(share);
        const int32_t amount = SaturatingCast<int32_t>(static_cast<int64_t>(priceLeft_) - expected);
        int32_t fromStorage = 0;
        if (account.Resources() >= 1) fromStorage = std::min(account.Resources(), amount);
        paidFromStorage_ += fromStorage;
        if (amount != 0 && !account.TakeCash(amount, true)) {
            paidFromStorage_ -= fromStorage;
            return;
        }
        priceLeft_ = expected;
    }
    framesLeft_ -= 1;
    if (framesLeft_ < 1) finished_ = true;
}

int32_t ProductionItem::ShownFramesLeft() const {
    if (queue_ == nullptr || !SupplyShort()) return framesLeft_;
    const int64_t scaled = static_cast<int64_t>(framesLeft_) * queue_->QueueConfig().ShortSupplyTimePercent / 100;
    return SaturatingCast<int32_t>(scaled);
}

} // namespace Veltor::Common
