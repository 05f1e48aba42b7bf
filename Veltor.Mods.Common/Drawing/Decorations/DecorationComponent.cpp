/*
 * Decides whether, where and in which blink phase a decoration is drawn, and leaves the drawing to
 * RenderAt of the derived class. Two paths meet here: flag changes reach the two handlers through
 * the observers and set the active offset and pattern, and Render reads both when the host asks.
 * The handlers do all the choosing among conditions, so a frame evaluates none of them.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Participants/ParticipantRelation.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"

#include <memory>
#include <utility>

namespace Veltor::Common {

// Starts with the unconditional pattern and no offset, which hold until a handler first runs.
DecorationComponent::DecorationComponent(const SimEntity& entity, const DecorationComponentConfig& config)
    : ConditionalComponent(&config), config_(&config), entity_(&entity), activeBlinkPattern_(config.BlinkPattern) {}

// No coroutine of its own: the test and the origin are decided when the
// host asks, which walks the sequence at once, and the items come straight
// from RenderAt, without a coroutine frame per entity and a copy of each
// item on the way.
Generator<RenderablePtr> DecorationComponent::Render(const SimEntity& entity, WorldRenderer& renderer,
                                                     const DecorationHost& host) {
    if (IsDisabled() || entity.IsDead() || !entity.InWorld() || !IsShown(entity)) return {};
    const Int2Pair origin = host.DecorationOrigin(entity, renderer, config_->Position, config_->Margin);
    return RenderAt(entity, renderer, origin + activeOffset_);
}

bool DecorationComponent::IsShown(const SimEntity& entity) const {
    const SimulationWorld& world = entity.World();
    if (world.HiddenFromViewer(entity)) return false;
    if (!activeBlinkPattern_.empty()) {
        // The rules refuse an interval below 1 with a pattern.
        const int32_t interval = config_->BlinkInterval;
        const auto length = static_cast<int32_t>(activeBlinkPattern_.size());
        // Whole division numbers the phases and the remainder repeats them. With the pattern 1, 1,
        // 0 and an interval of 5, frame 12 gives 12 / 5 = 2, a hidden phase, and frame 15 gives 3
        // % 3 = 0, drawn again.
        int32_t phase = (world.FrameNumber() / interval) % length;
        // The remainder keeps the sign of a negative frame number, which would index before the
        // pattern: frame -7 gives -1, moved here to 2.
        if (phase < 0) phase += length;
        if (activeBlinkPattern_[static_cast<std::size_t>(phase)] != 1) return false;
    }
    const ParticipantObject* viewer = world.ViewingParticipant();
    if (viewer == nullptr) return true;
    const ParticipantObject* owner = entity.Owner();
    const auto relation =
        static_cast<int32_t>(owner != nullptr ? owner->StanceToward(viewer) : ParticipantRelation::Neutral);
    // Shown when the relation has no bit outside the mask: with 4, an ally passes and a neutral
    // owner (2) does not. An entity without an owner counts as neutral.
    return (relation & ~config_->ShownToRelations) == 0;
}

Generator<FlagObserver> DecorationComponent::GetFlagObservers() const {
    for (const FlagObserver& observer : ConditionalComponent::GetFlagObservers()) co_yield observer;
    // The notifiers change the component although this method is const. They hold it as a plain
    // pointer, so it must outlive the observers given out here.
    auto* self = const_cast<DecorationComponent*>(this);
    for (const auto& [condition, offset] : config_->OffsetsByCondition) {
        if (condition == nullptr) continue;
        auto notifier = std::make_shared<const FlagNotifier>(
            [self](SimEntity& e, const StateFlagLevels& levels) { self->OnOffsetConditionsChanged(e, levels); });
        // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
        FlagObserver observer{std::move(notifier), condition->FlagNames()};
        co_yield observer;
    }
    for (const auto& [condition, pattern] : config_->BlinkPatternsByCondition) {
        if (condition == nullptr) continue;
        auto notifier = std::make_shared<const FlagNotifier>(
            [self](SimEntity& e, const StateFlagLevels& levels) { self->OnBlinkConditionsChanged(e, levels); });
        FlagObserver observer{std::move(notifier), condition->FlagNames()};
        co_yield observer;
    }
}

// Whichever condition's observer calls, the whole table is tried again from the top, so the order
// of the rules decides and not which flag changed last.
void DecorationComponent::OnOffsetConditionsChanged(SimEntity&, const StateFlagLevels& levels) {
    // Reset first, so that the offset falls back to zero when no condition holds any more.
    activeOffset_ = {};
    for (const auto& [condition, offset] : config_->OffsetsByCondition)
        if (condition != nullptr && condition->Evaluate(levels)) {
            activeOffset_ = offset;
            return;
        }
}

void DecorationComponent::OnBlinkConditionsChanged(SimEntity&, const StateFlagLevels& levels) {
    // The fallback when no condition holds. A condition that holds with an empty pattern still
    // replaces it, and the decoration then stops blinking, since IsShown skips the phase test for
    // an empty pattern.
    activeBlinkPattern_ = config_->BlinkPattern;
    for (const auto& [condition, pattern] : config_->BlinkPatternsByCondition)
        if (condition != nullptr && condition->Evaluate(levels)) {
            activeBlinkPattern_ = pattern;
            return;
        }
}

const TypeInfo& DecorationComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DecorationComponent>("DecorationComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<EntityDecoration>();
    return info;
}

} // namespace Veltor::Common
