/*
 * Plays a configured notification and logs a configured text for each of three world events. The
 * event methods decide whether the moment calls for a notice, and Give does the work for all of
 * them with the strings of the configuration.
 */
#include "Veltor.Mods.Common/World/WorldEventNotices.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/WorldEventNoticesConfig.h"

#include <optional>

namespace Veltor::Common {

namespace {

// A world without a command manager counts as not in a replay.
bool InReplay(const SimulationWorld& world) {
    return world.CommandManager() != nullptr && world.CommandManager()->IsReplay();
}

} // namespace

// Player, map and rules are checked before anything is played or logged, so a failure leaves no
// half-given notice.
void WorldEventNotices::Give(SimulationWorld& world, const std::string& notice, const std::string& text) {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) throw NullReferenceError("No sound player is installed for the world's notices.");
    if (world.Map() == nullptr || world.Map()->Rules() == nullptr)
        throw NullReferenceError("The world's notices need the map's rules.");
    // Rules without sound sets have nothing to play.
    if (const SoundSetTables* sounds = world.Map()->Rules()->SoundTables()) {
        const ParticipantObject* viewer = world.ViewingParticipant();
        // Stays empty without a viewer, and the notification is then requested for no faction.
        std::optional<std::string> faction;
        if (viewer != nullptr) faction = viewer->FactionName();
        player->PlayNotification(sounds, nullptr, NoticeCategory, notice, faction);
    }
    // Independent of the sound: the text is logged even when the rules have no sound sets, and an
    // empty text adds no line.
    if (!text.empty()) NotificationLog::AddLineFrom("", text);
}

void WorldEventNotices::OnFirstEvent(SimulationWorld& world) {
    // Only catching up silences this notice; unlike the other two, it is given in a replay.
    if (world.IsCatchingUp()) return;
    Give(world, config_.FirstNotice, config_.FirstText);
}

void WorldEventNotices::OnSecondEvent(SimulationWorld& world) {
    if (InReplay(world)) return;
    Give(world, config_.SecondNotice, config_.SecondText);
}

void WorldEventNotices::OnThirdEvent(SimulationWorld& world) {
    if (InReplay(world)) return;
    Give(world, config_.ThirdNotice, config_.ThirdText);
}

// Takes the world from the entity and ignores who left, so each departure gives the same notice.
void WorldEventNotices::ParticipantLeft(SimEntity& entity, ParticipantObject&) { OnSecondEvent(entity.World()); }

const TypeInfo& WorldEventNotices::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldEventNotices>("WorldEventNotices")
                                      .Interface<WorldLoadedListener>()
                                      .Interface<ParticipantLeftListener>()
                                      .Interface<GameOverListener>();
    return info;
}

} // namespace Veltor::Common
