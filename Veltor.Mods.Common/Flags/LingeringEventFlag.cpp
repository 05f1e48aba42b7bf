/*
 * Turns start and stop reports into one held state flag, using two token slots. OnStart fills
 * token_, OnStop gives the flag back or moves the token to lingeringToken_, and Tick counts that
 * second slot down. At most one slot is filled at a time, and a move between them leaves no gap in
 * the flag.
 */
#include "Veltor.Mods.Common/Flags/LingeringEventFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

std::unique_ptr<Object> LingeringEventFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<LingeringEventFlag>(*this);
}

const TypeInfo& LingeringEventFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LingeringEventFlagConfig>("LingeringEventFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &LingeringEventFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AcceptedSources", &LingeringEventFlagConfig::AcceptedSources)
                                      .Field("LingerTicks", &LingeringEventFlagConfig::LingerTicks)
                                      .Creatable();
    return info;
}

void LingeringEventFlag::OnStart(SimEntity& entity, std::string_view sourceName) {
    if (config_.FlagName.empty()) return;
    // The filter applies to starts alone: OnStop gets no source name, so a stop from any source
    // ends the hold.
    if (!config_.AcceptedSources.empty() && !config_.AcceptedSources.contains(std::string(sourceName))) return;
    if (token_ != NoFlagToken) return;
    // The leftover countdown_ does no harm, since Tick ignores it while lingeringToken_ is empty
    // and the next stop sets it anew.
    if (lingeringToken_ != NoFlagToken) {
        token_ = lingeringToken_;
        lingeringToken_ = NoFlagToken;
        return;
    }
    ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
}

void LingeringEventFlag::OnStop(SimEntity& entity) {
    // A repeated stop finds token_ empty and returns here, so it can't restart a countdown under
    // way.
    if (token_ == NoFlagToken || config_.LingerTicks < 0) return;
    if (config_.LingerTicks == 0) {
        ConditionalComponent::GiveBackFlag(entity, token_);
        return;
    }
    lingeringToken_ = token_;
    token_ = NoFlagToken;
    countdown_ = config_.LingerTicks;
}

void LingeringEventFlag::Tick(SimEntity& entity) {
    if (lingeringToken_ == NoFlagToken) return;
    const int32_t before = countdown_;
    countdown_ = before - 1;
    // With LingerTicks 3, countdown_ goes 3, 2, 1, 0 and the flag goes back in the third Tick
    // after the stop. Values of zero or below, which SetLingerCountdown can set, end the linger
    // too.
    if (before <= 1) ConditionalComponent::GiveBackFlag(entity, lingeringToken_);
}

const TypeInfo& LingeringEventFlag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LingeringEventFlag>("LingeringEventFlag").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
