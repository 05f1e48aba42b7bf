/*
 * Gives match components one way to reach the session's settings from a world, read a switch with
 * a fallback, and offer a single switch to the lobby.
 */
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"

namespace Veltor::Common {

// Follows world, command manager and session, giving null at the first missing link. The result
// points into the session, so it must not be kept beyond it.
const SessionGlobalSettings* MatchSettingsOf(const SimulationWorld& world) {
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager == nullptr ? nullptr : manager->Session();
    return session == nullptr ? nullptr : &session->GlobalSettings;
}

bool SwitchOf(const SimulationWorld& world, std::string_view id, bool fallback) {
    const SessionGlobalSettings* settings = MatchSettingsOf(world);
    return settings == nullptr ? fallback : settings->OptionEnabledOrDefault(id, fallback);
}

MatchOptionSequence OneSwitchOption(std::string_view id, std::string label, std::string description, bool visible,
                                    int32_t displayOrder, bool enabled, bool locked) {
    // The id arrives as a view, so it is copied into a string the lambda owns; the sequence may
    // run after the caller's text is gone.
    return MatchOptionSequence([id = std::string(id), label = std::move(label), description = std::move(description),
                                visible, displayOrder, enabled, locked] {
        MatchOptionSequence::Records records;
        records.push_back(
            std::make_unique<SwitchOptionDescriptor>(id, label, description, visible, displayOrder, enabled, locked));
        return records;
    });
}

} // namespace Veltor::Common
