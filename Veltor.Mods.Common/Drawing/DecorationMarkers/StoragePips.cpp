/*
 * Shows how full the owner's resource account is as a row of pips. The account pointer is looked
 * up when the decoration is made and again when the owner changes, while the amounts are read from
 * it during drawing. PipRow does the layout, and the callback given to it only chooses between the
 * full and the empty sequence.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/StoragePips.h"

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"

namespace Veltor::Common {

std::unique_ptr<Object> StoragePipsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<StoragePips>(context.Entity(), *this);
}

void StoragePipsConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The limit is tested before the base's checks, so a count that is too large is the first
    // error reported.
    PipCountLimit::Check(PipCount);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

const TypeInfo& StoragePipsConfig::StaticType() {
    using C = StoragePipsConfig;
    // The quoted names are the keys that the rules use, so renaming one breaks content that sets
    // it.
    static const TypeInfo& info = TypeInfo::Describe<C>("StoragePipsConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PipCount", &C::PipCount)
                                      .Field("PipStride", &C::PipStride)
                                      .Creatable();
    return info;
}

StoragePips::StoragePips(const SimEntity& entity, const StoragePipsConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(MakeEntityAnimation(entity, "storage pip decoration", config.Image)),
      account_(ResourceAccount::Of(entity.Owner())) {}

void StoragePips::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The account belongs to the owner and not to this entity; keeping the old pointer would go on
    // showing the former owner's storage.
    account_ = ResourceAccount::Of(newOwner);
}

Generator<RenderablePtr> StoragePips::RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) {
    const StoragePipsConfig& c = *config_;
    Generator<RenderablePtr> pips =
        PipRow::Render(PipRow{c.EmptySequence, c.Palette, c.PipStride}, *animation_, entity, renderer, point,
                       c.PipCount, [this, &c](int64_t i) {
                           const int64_t stored = account_ != nullptr ? account_->Resources() : 0;
                           const int64_t capacity = account_ != nullptr ? account_->Capacity() : 0;
                           // Multiplying both sides avoids a division, and with it rounding and a
                           // capacity of 0 as divisor. With 250 of 1000 stored and 10 pips, 2500
                           // exceeds 0, 1000 and 2000 but not 3000, so pips 0 to 2 are full. At
                           // exactly 200 stored, 2000 does not exceed 2000 and only two are full.
                           return stored * c.PipCount > capacity * i ? c.FullSequence : c.EmptySequence;
                       });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& StoragePips::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StoragePips>("StoragePips").Base<DecorationComponent>().Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
