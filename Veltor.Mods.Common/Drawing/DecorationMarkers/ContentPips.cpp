/*
 * Resolves each pip of a storage row to a sequence name and hands the drawing to PipRow. The rules
 * object checks its pip count on load and creates the component, which finds the entity's storage
 * in OnCreated. RenderAt passes PipSequence as a callback, so amounts are read while the row is
 * drawn and no fill state is kept between frames.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ContentPips.h"

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"

namespace Veltor::Common {

std::unique_ptr<Object> ContentPipsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ContentPips>(context.Entity(), *this);
}

void ContentPipsConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    PipCountLimit::Check(PipCount);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

const TypeInfo& ContentPipsConfig::StaticType() {
    using C = ContentPipsConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ContentPipsConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("SequencesByKind", &C::SequencesByKind)
                                      .Field("Palette", &C::Palette)
                                      .Field("PipCount", &C::PipCount)
                                      .Field("PipStride", &C::PipStride)
                                      .Creatable();
    return info;
}

ContentPips::ContentPips(const SimEntity& entity, const ContentPipsConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(MakeEntityAnimation(entity, "content pip decoration", config.Image)) {}

void ContentPips::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    // Until this runs store_ is null, and it stays null for an entity without a storage;
    // PipSequence and RenderAt both test for that.
    store_ = entity.GetOrDefault<ResourceStorage>();
}

std::string ContentPips::PipSequence(int32_t index) const {
    // PipCount defaults to 0, so this test also keeps the division below from dividing by zero.
    if (store_ == nullptr || config_->PipCount < 1) return config_->EmptySequence;
    // With capacity 100, 5 pips and 30 ore then 20 gems held, pip 1 starts at 20 and ore takes it
    // to -10, so it shows ore. Pip 2 starts at 40, passes ore at 10 and shows gems at -10. Pip 3
    // starts at 60, ends at 10 and is empty.
    int64_t n = int64_t{store_->Capacity()} * index / config_->PipCount;
    for (const auto& [kind, amount] : store_->Held()) {
        n -= amount;
        // The test is strict, so a kind with amount 0 never claims a pip, not even pip 0.
        if (n < 0) {
            const std::string* sequence = config_->SequencesByKind.Find(kind);
            return sequence != nullptr ? *sequence : config_->FullSequence;
        }
    }
    return config_->EmptySequence;
}

Generator<RenderablePtr> ContentPips::RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) {
    if (store_ == nullptr) co_return;
    const ContentPipsConfig& c = *config_;
    Generator<RenderablePtr> pips =
        PipRow::Render(PipRow{c.EmptySequence, c.Palette, c.PipStride}, *animation_, entity, renderer, point,
                       c.PipCount, [this](int64_t i) { return PipSequence(static_cast<int32_t>(i)); });
    for (const RenderablePtr& pip : pips) co_yield pip;
}

const TypeInfo& ContentPips::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentPips>("ContentPips").Base<DecorationComponent>();
    return info;
}

} // namespace Veltor::Common
