/*
 * Turns a named command into a toggle for a state flag, with notices to the owner on each change.
 * The wish (toggledOn_) and the flag actually held (token_) are separate: the second condition can
 * take the flag away while the wish stays. Every path ends in Apply, the one place that obtains or
 * gives back the flag.
 */
#include "Veltor.Mods.Common/Flags/CommandFlagToggle.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

namespace Veltor::Common {

std::unique_ptr<Object> CommandFlagToggleConfig::Create(EntityInitContext&) const {
    return std::make_unique<CommandFlagToggle>(*this);
}

const TypeInfo& CommandFlagToggleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandFlagToggleConfig>("CommandFlagToggleConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("FlagName", &CommandFlagToggleConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("CommandName", &CommandFlagToggleConfig::CommandName)
                                      .Field("OnSound", &CommandFlagToggleConfig::OnSound)
                                      .Field("OnVoice", &CommandFlagToggleConfig::OnVoice)
                                      .Field("OnText", &CommandFlagToggleConfig::OnText)
                                      .Field("OffSound", &CommandFlagToggleConfig::OffSound)
                                      .Field("OffVoice", &CommandFlagToggleConfig::OffVoice)
                                      .Field("OffText", &CommandFlagToggleConfig::OffText)
                                      .Creatable();
    return info;
}

void CommandFlagToggle::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    // While the second condition is met the command is ignored altogether, so the wish doesn't
    // flip unseen.
    if (IsDisabled() || SecondConditionMet()) return;
    if (command.Name() != config_.CommandName) return;
    toggledOn_ = !toggledOn_;
    Apply(entity, toggledOn_);
}

// Unlike the command, this records the wish even while the second condition is met; the flag then
// follows once that condition is lost.
void CommandFlagToggle::SetState(SimEntity& entity, bool on) {
    if (IsDisabled()) return;
    toggledOn_ = on;
    Apply(entity, on && !SecondConditionMet());
}

void CommandFlagToggle::OnDisabled(SimEntity& entity) {
    TwoConditionComponent::OnDisabled(entity);
    // Disabling forgets the wish, so the flag doesn't return by itself when the component is
    // enabled again.
    toggledOn_ = false;
    Apply(entity, false);
}

// Leaves toggledOn_ alone. Toggled on, then condition met, then lost: the flag is held, given back
// and obtained again, with the off and on notices in between.
void CommandFlagToggle::OnSecondConditionMet(SimEntity& entity) { Apply(entity, false); }

void CommandFlagToggle::OnSecondConditionLost(SimEntity& entity) { Apply(entity, toggledOn_); }

// The token shows whether the flag is held now. A call that asks for the present state returns
// early, so the flag isn't obtained twice and no notice is repeated.
void CommandFlagToggle::Apply(SimEntity& entity, bool on) {
    if (on) {
        if (token_ != NoFlagToken) return;
        ObtainFlag(entity, config_.FlagName, token_);
        Notify(entity, config_.OnSound, config_.OnVoice, config_.OnText);
    } else {
        if (token_ == NoFlagToken) return;
        GiveBackFlag(entity, token_);
        Notify(entity, config_.OffSound, config_.OffVoice, config_.OffText);
    }
}

void CommandFlagToggle::Notify(SimEntity& entity, const std::optional<std::string>& sound,
                               const std::optional<std::string>& voice, const std::optional<std::string>& text) const {
    const ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = entity.World().WorldEntity();
    // The notices component sits on the world entity. Without it, or without an owner to address,
    // the flag still changes but silently.
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (owner == nullptr || notices == nullptr) return;
    // Sound, voice and text are independent; one left unset in the config is simply skipped.
    if (sound) notices->PlayNotification(*owner, SoundChannel, *sound, owner->FactionName());
    if (voice) notices->PlayNotification(*owner, VoiceChannel, *voice, owner->FactionName());
    if (text) notices->ShowTextNotification(*owner, *text);
}

const TypeInfo& CommandFlagToggle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandFlagToggle>("CommandFlagToggle")
                                      .Base<TwoConditionComponent>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
