/*
 * Keeps a flag alive for a while after each accepted event. OnEvent filters the source, takes the
 * flag and sets the countdown; Tick counts down and gives the flag back. token_ links them: Tick
 * and Progress do nothing useful unless it is held.
 */
#include "Veltor.Mods.Common/Flags/TimedEventFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> TimedEventFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<TimedEventFlag>(*this);
}

const TypeInfo& TimedEventFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedEventFlagConfig>("TimedEventFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &TimedEventFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AcceptedSources", &TimedEventFlagConfig::AcceptedSources)
                                      .Field("Duration", &TimedEventFlagConfig::Duration)
                                      .Field("ShowProgress", &TimedEventFlagConfig::ShowProgress)
                                      .Field("ProgressColor", &TimedEventFlagConfig::ProgressColor)
                                      .Creatable();
    return info;
}

void TimedEventFlag::OnEvent(SimEntity& entity, std::string_view sourceName) {
    // The empty test must come first, since none_of is true for an empty set and would turn every
    // source away. Only the configured name is lower-cased, so sourceName has to arrive in lower
    // case to match.
    if (!config_.AcceptedSources.empty() &&
        std::none_of(config_.AcceptedSources.begin(), config_.AcceptedSources.end(),
                     [&](const std::string& name) { return AsciiLowerCase(name) == sourceName; }))
        return;
    if (config_.FlagName.empty()) return;
    ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
    remaining_ = config_.Duration;
}

void TimedEventFlag::Tick(SimEntity& entity) {
    if (config_.Duration < 0 || token_ == NoFlagToken) return;
    remaining_ -= 1;
    // The test is for below zero, not zero: with Duration 2 the ticks leave 1, 0 and -1, and the
    // third one releases the flag.
    if (remaining_ < 0) ConditionalComponent::GiveBackFlag(entity, token_);
}

float TimedEventFlag::Progress() const noexcept {
    // Ruling out Duration 0 also avoids a division by zero. With Duration 4 the result is 1 after
    // an event, 0.75 after one tick and 0 after four, while the flag is still held.
    if (!config_.ShowProgress || config_.Duration <= 0 || token_ == NoFlagToken) return 0.0f;
    return static_cast<float>(remaining_) / static_cast<float>(config_.Duration);
}

const TypeInfo& TimedEventFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedEventFlag>("TimedEventFlag").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
