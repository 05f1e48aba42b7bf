/*
 * Carries out the notices: a sound goes to whatever player the source returns at the time of the
 * call, a text to the message log. The constructor fixes the tables and the source, and each sound
 * then uses both.
 */
#include "Veltor.Mods.Common/Notices/SoundPlayerNotices.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

namespace Veltor::Common {

namespace {

// The message kind of feedback addressed to the local participant.
constexpr int32_t LocalFeedbackKind = 6;
constexpr int32_t NoClient = -1;

} // namespace

const TypeInfo& SoundPlayerNotices::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SoundPlayerNotices>("SoundPlayerNotices").Interface<ParticipantNotices>();
    return info;
}

// An empty source is replaced by one that asks SoundPlayer::Current() on each call, so a player
// that appears or changes after construction is still found.
SoundPlayerNotices::SoundPlayerNotices(std::shared_ptr<const SoundSetTables> tables, PlayerSource player)
    : tables_(std::move(tables)),
      player_(player ? std::move(player) : PlayerSource([] { return SoundPlayer::Current(); })) {
    // Tests the member, because the parameter has been moved from by now and would be null for
    // every caller.
    if (tables_ == nullptr) throw ArgumentNullError("tables");
}

void SoundPlayerNotices::PlayNotification(const ParticipantObject& participant, std::string_view channel,
                                          std::string_view notification, std::string_view faction) {
    SoundPlayer* player = player_();
    if (player == nullptr) return;
    // Just a ContentError is turned into a log line; other exceptions still reach the caller.
    try {
        player->PlayNotification(tables_.get(), &participant, channel, notification, faction);
    } catch (const ContentError& error) {
        // A notice the rules do not define is left out, as for a missing file.
        WriteLogLine(SoundPlayer::LogChannel, error.what());
    }
}

void SoundPlayerNotices::ShowTextNotification(const ParticipantObject& participant, std::string_view text) {
    // Participants are compared by address. Where the world has no local participant the address
    // compared with is null, which no reference matches, so nothing is shown.
    if (text.empty() || &participant != participant.World().LocalParticipant()) return;
    NotificationLog::AddMessage(LocalFeedbackKind, NoClient, NotificationLog::SystemSender, text, std::nullopt,
                                std::nullopt);
}

} // namespace Veltor::Common
