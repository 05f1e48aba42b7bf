/*
 * Follows one production queue and keeps the paid part of its nearest started item as the fill.
 * Creation and a change of owner both go through FindQueue, which sets the cached queue pointer;
 * Tick reads that queue and stores the fill, and Value hands the stored fill out after checking
 * the disabled state and the viewer. Until the first enabled Tick the fill is 0.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/QueueProgressBar.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/StatusBarViewer.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/EntrySelectors.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

namespace Veltor::Common {

namespace QueueProgressBarDetail {

// A queued item as a progress entry: started once its build time is fixed,
// ordered by the frames it has left.
class QueuedItemEntry final : public ProgressEntry {
public:
    explicit QueuedItemEntry(const ProductionItem& item) noexcept : item_(&item) {}
    bool EntryFlag() const override { return item_->TimeFixed(); }
    int32_t EntryOrder() const override { return item_->FramesLeft(); }

private:
    // Borrowed: in Tick an entry lives for one pass of the loop, within the life of its item.
    const ProductionItem* item_;
};

const ProductionQueue* QueueOfType(const SimEntity& entity, const std::string& type) {
    for (const ProductionQueue& queue : entity.All<ProductionQueue>())
        if (queue.QueueConfig().QueueType() == type) return &queue;
    return nullptr;
}

} // namespace QueueProgressBarDetail

std::unique_ptr<Object> QueueProgressBarConfig::Create(EntityInitContext& context) const {
    return std::make_unique<QueueProgressBar>(context.Entity(), *this);
}

const TypeInfo& QueueProgressBarConfig::StaticType() {
    using C = QueueProgressBarConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("QueueProgressBarConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("QueueType", &C::QueueType)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

void QueueProgressBar::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    FindQueue(entity, entity.Owner());
}

void QueueProgressBar::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    // Goes by the owner passed in and not by entity.Owner(), so the lookup does not depend on
    // which owner the entity reports during the call.
    FindQueue(entity, newOwner);
}

void QueueProgressBar::FindQueue(const SimEntity& entity, const ParticipantObject* owner) {
    using namespace QueueProgressBarDetail;
    // Overwrites the old pointer before the fallback is tried, so a former owner's queue is not
    // kept when neither the entity nor its new owner has one.
    queue_ = QueueOfType(entity, Config().QueueType);
    if (queue_ != nullptr) return;
    const SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    if (own != nullptr) queue_ = QueueOfType(*own, Config().QueueType);
}

void QueueProgressBar::Tick(SimEntity&) {
    using namespace QueueProgressBarDetail;
    // The last fill stays stored while disabled; Value masks it with 0, and the next enabled Tick
    // works it out again.
    if (IsDisabled()) return;
    const ProductionItem* nearest = nullptr;
    int32_t nearestOrder = 0;
    if (queue_ != nullptr)
        for (const ProductionItem& item : queue_->QueuedItems()) {
            const QueuedItemEntry entry(item);
            if (!IsEntryFlagSet(entry)) continue;
            const int32_t order = EntryOrderKey(entry);
            // The strict comparison keeps the first of equals: of 30, 12 and 12 frames left, the
            // second item wins. The null test takes the first started item whatever its order, so
            // the initial 0 of nearestOrder is never compared.
            if (nearest == nullptr || order < nearestOrder) {
                nearest = &item;
                nearestOrder = order;
            }
        }
    // A price of 800 with 200 left gives 1 - 200 / 800 = 0.75. Prices below 1 are handled before
    // the division, which a price of 0 would break.
    if (nearest == nullptr)
        fill_ = 0.0f;
    else if (nearest->Price() < 1)
        fill_ = 1.0f;
    else
        fill_ = 1.0f - static_cast<float>(nearest->PriceLeft()) / static_cast<float>(nearest->Price());
}

float QueueProgressBar::Value() const {
    if (IsDisabled()) return 0.0f;
    return StatusBarViewer::AlliedWithOwner(*entity_) ? fill_ : 0.0f;
}

const TypeInfo& QueueProgressBar::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<QueueProgressBar>("QueueProgressBar")
                                      .Base<ConditionalComponent>()
                                      .Interface<ProgressDisplay>()
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
