/*
 * Converts a lobby client to the flat record kept in the skirmish setup file and back. The
 * constructor copies a client's values into a record for saving, while LoadInto reads a node into
 * a fresh record and then copies that onto a client. Both directions depend on the field table in
 * StaticType, whose names are the keys in the file.
 */
#include "Veltor.Mods.Common/Server/SavedClientSetup.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

SavedClientSetup::SavedClientSetup(const SessionClient& client)
    : Slot(client.Slot), Faction(client.ChoiceText.value_or(std::string())),
      Colour(static_cast<uint32_t>(client.AssignedValue)), SpawnPoint(client.SlotValueA), Team(client.SlotValueB),
      Handicap(client.SlotValueC) {}

void SavedClientSetup::LoadInto(const TextNode& node, SessionClient& client) {
    // The node is read into a separate record first, so a FormatError from a bad field leaves the
    // client untouched. A field missing from the node overwrites the client's value with the
    // default.
    SavedClientSetup record;
    TypedObjectLoader::LoadFieldsFromTextNode(
        record, node, [](const SerializedField&, void*, const Error& error) { throw FormatError(error.what()); });
    client.Slot = record.Slot;
    client.PreferredValue = client.AssignedValue = static_cast<int32_t>(record.Colour.ToArgb());
    client.ChoiceText = record.Faction;
    client.SlotValueA = record.SpawnPoint;
    client.SlotValueB = record.Team;
    client.SlotValueC = record.Handicap;
}

const TypeInfo& SavedClientSetup::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SavedClientSetup>("SavedClientSetup")
                                      .Field("Slot", &SavedClientSetup::Slot)
                                      .Field("Faction", &SavedClientSetup::Faction)
                                      .Field("Colour", &SavedClientSetup::Colour)
                                      .Field("SpawnPoint", &SavedClientSetup::SpawnPoint)
                                      .Field("Team", &SavedClientSetup::Team)
                                      .Field("Handicap", &SavedClientSetup::Handicap);
    return info;
}

} // namespace Veltor::Common
