/*
 * Turns a progress percentage into a sequence on the entity's main body. The constructor finds the
 * body and OnCreated the source; after that each tick, unless disabled, runs Update, which picks a
 * list entry through IndexFor and switches the body if needed.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressSource.h"

#include <algorithm>

namespace Veltor::Tesk {

PercentSequence::PercentSequence(EntityInitContext& init, const PercentSequenceConfig& config)
    : ConditionalComponentOf(&config),
      body_(&Common::RequireNamedBody(init.Entity(), Common::BodyAnimationConfig::DefaultBodyName)) {}

void PercentSequence::OnCreated(SimEntity& entity) {
    // Takes the first source and stops; with none, source_ stays null and Update does nothing.
    for (const Common::ProgressSource& source : entity.All<Common::ProgressSource>()) {
        source_ = &source;
        break;
    }
    ConditionalComponent::OnCreated(entity);
}

int32_t PercentSequence::IndexFor(int32_t percent, int32_t count) {
    // Clamped so that a source reporting past its total cannot index past
    // the list; 0..100 map as (p x (count - 1)) / 100.
    const int64_t p = std::clamp(percent, 0, 100);
    // The division rounds down, so the last entry needs the full 100. With 4 sequences, 33 gives
    // 99 / 100 = 0, 34 gives 1, 99 gives 2 and 100 gives 3.
    return static_cast<int32_t>(p * (count - 1) / 100);
}

void PercentSequence::Update() {
    const std::vector<std::string>& sequences = Config().Sequences;
    // The check for an empty list also keeps count above 0, as IndexFor requires.
    if (source_ == nullptr || sequences.empty()) return;
    const int32_t index = IndexFor(Common::ProgressPercent(*source_), static_cast<int32_t>(sequences.size()));
    const std::string& name = sequences[static_cast<size_t>(index)];
    // Switches on a change of name, not at every tick.
    if (body_->CurrentSequenceName() != name) body_->ReplaceShownSequence(name);
}

void PercentSequence::Tick(SimEntity&) {
    // While disabled the body is left on the sequence it last had.
    if (!IsDisabled()) Update();
}

const TypeInfo& PercentSequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PercentSequence>("PercentSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Tesk
