/*
 * Draws the fill level of an entity's ammunition pools as a row of pips. The matching pools are
 * collected once, when the entity is created, and their rounds are summed again at each draw, so
 * the row follows firing and reloading without any notification. PipRow::Render lays out the row
 * and asks a callback here which sequence each pip shows.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AmmoPipsDecoration.h"

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

std::unique_ptr<Object> AmmoPipsDecorationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AmmoPipsDecoration>(context.Entity(), *this);
}

void AmmoPipsDecorationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    PipCountLimit::Check(PipCount);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

const TypeInfo& AmmoPipsDecorationConfig::StaticType() {
    using C = AmmoPipsDecorationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AmmoPipsDecorationConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("SourceNames", &C::SourceNames)
                                      .Field("PipCount", &C::PipCount)
                                      .Field("PipSpacing", &C::PipSpacing)
                                      .Creatable();
    return info;
}

AmmoPipsDecoration::AmmoPipsDecoration(const SimEntity& entity, const AmmoPipsDecorationConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      animation_(MakeEntityAnimation(entity, "ammunition pip decoration", config.Image)) {}

// The pools are gathered here and not in the constructor, since the entity's other components need
// not exist by then.
void AmmoPipsDecoration::OnCreated(SimEntity& entity) {
    DecorationComponent::OnCreated(entity);
    const std::vector<std::string>& names = config_->SourceNames;
    // An empty name list accepts every pool. The outer loop runs over the pools, so a name listed
    // twice does not count its pool twice, and a name that matches no pool is ignored.
    for (const AmmoPool& pool : entity.All<AmmoPool>())
        if (names.empty() || std::find(names.begin(), names.end(), pool.Config().PoolName) != names.end())
            sources_.push_back(&pool);
}

Generator<RenderablePtr> AmmoPipsDecoration::RenderAt(const SimEntity& entity, WorldRenderer& renderer,
                                                      Int2Pair point) {
    int64_t rounds = 0;
    int64_t capacity = 0;
    for (const AmmoPool* pool : sources_) {
        rounds += pool->RoundsLeft();
        capacity += pool->Config().RoundCapacity;
    }
    // With PipCount below 1, pools holding up to 6 and 4 rounds give 10 pips; without a matching
    // pool the count is 0.
    const int64_t count = config_->PipCount >= 1 ? config_->PipCount : capacity;
    const AmmoPipsDecorationConfig& c = *config_;
    const PipRow row{c.EmptySequence, c.Palette, c.PipSpacing};
    // The pips' function holds only a reference to these (they live as long
    // as the pips are walked), small enough to need no storage of its own.
    struct Fill {
        const AmmoPipsDecorationConfig* Config;
        int64_t Rounds, Capacity, Count;
    };
    // Must stay a named local declared before the pips: it lives in this coroutine's frame across
    // every yield and is destroyed after the sequence that refers to it.
    const Fill fill{&c, rounds, capacity, count};
    Generator<RenderablePtr> pips =
        PipRow::Render(row, *animation_, entity, renderer, point, count, [&fill](int64_t i) {
            // Cross-multiplied, so a capacity of 0 needs no division and leaves every pip empty.
            // With 3 of 10 rounds and 5 pips the limit is 15: pips 0 and 1 give 0 and 10 and are
            // full, pip 2 gives 20 and is empty. A single round left still fills pip 0.
            return i * fill.Capacity >= fill.Count * fill.Rounds ? fill.Config->EmptySequence
                                                                 : fill.Config->FullSequence;
        });
    for (RenderablePtr& pip : pips) co_yield std::move(pip);
}

const TypeInfo& AmmoPipsDecoration::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AmmoPipsDecoration>("AmmoPipsDecoration").Base<DecorationComponent>();
    return info;
}

} // namespace Veltor::Common
