/*
 * Builds the occupant of a spawn point from a session client, with an empty string for a missing
 * name or choice.
 */
#include "Veltor.Mods.Common/UI/Maps/SpawnOccupant.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Session/SessionClient.h"

namespace Veltor::Common {

SpawnOccupant SpawnOccupant::FromClient(const SessionClient& client) {
    SpawnOccupant occupant;
    const std::string name = client.Name.value_or(std::string());
    // A bot's name is a text key to localise; other names stay as given.
    occupant.Name = client.IsBot() ? LocalizeText(name) : name;
    occupant.FactionId = client.ChoiceText.value_or(std::string());
    occupant.Colour = ArgbColor(static_cast<uint32_t>(client.AssignedValue));
    occupant.Team = client.SlotValueB;
    occupant.SpawnPoint = client.SlotValueA;
    return occupant;
}

} // namespace Veltor::Common
