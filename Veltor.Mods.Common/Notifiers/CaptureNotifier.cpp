/*
 * Turns one capture into up to two notices, first to the new owner and then to the old one. Each
 * has its own sound and text, and a setting picks whose faction voices it.
 */
#include "Veltor.Mods.Common/Notifiers/CaptureNotifier.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"

#include <string_view>

namespace Veltor::Common {

namespace {

// Gives an empty voice for a missing owner, so the callers need no null test of their own.
std::string_view CaptureVoiceOf(const ParticipantObject* participant) {
    return participant != nullptr ? std::string_view(participant->FactionName()) : std::string_view();
}

} // namespace

void CaptureNotifier::OnCaptured(SimEntity& entity, SimEntity&, ParticipantObject* oldOwner,
                                 ParticipantObject* newOwner, const std::set<std::string>&) {
    const SimulationWorld& world = entity.World();
    // The listener and the voice are chosen apart. If the old owner is to voice the capture but
    // there was none, the new owner is still notified, with an empty faction.
    if (newOwner != nullptr)
        GiveNotice(world, *newOwner, config_->Notification,
                   CaptureVoiceOf(config_->CaptureVoiceFromNewOwner ? newOwner : oldOwner), config_->TextNotification);
    // Not an else branch: when both owners exist, one capture notifies both.
    if (oldOwner != nullptr)
        GiveNotice(world, *oldOwner, config_->LossNotification,
                   CaptureVoiceOf(config_->LossVoiceFromNewOwner ? newOwner : oldOwner), config_->LossTextNotification);
}

const TypeInfo& CaptureNotifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CaptureNotifier>("CaptureNotifier").Interface<CaptureListener>();
    return info;
}

} // namespace Veltor::Common
