#include "Veltor.Game/Map/PlayerReference.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

PlayerReference::PlayerReference(const TextNode& node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

const TypeInfo& PlayerReference::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlayerReference>("PlayerReference")
                                      .Field("Name", &PlayerReference::Name)
                                      .Field("Bot", &PlayerReference::Bot)
                                      .Field("Colour", &PlayerReference::Colour)
                                      .Field("Description", &PlayerReference::Description)
                                      .Field("Faction", &PlayerReference::Faction)
                                      .Field("StartingUnitsClass", &PlayerReference::StartingUnitsClass)
                                      .Field("Allies", &PlayerReference::Allies)
                                      .Field("Enemies", &PlayerReference::Enemies)
                                      .Field("AllowBots", &PlayerReference::AllowBots)
                                      .Field("Playable", &PlayerReference::Playable)
                                      .Field("LockFaction", &PlayerReference::LockFaction)
                                      .Field("LockColour", &PlayerReference::LockColour)
                                      .Field("LockSpawn", &PlayerReference::LockSpawn)
                                      .Field("LockTeam", &PlayerReference::LockTeam)
                                      .Field("LockHandicap", &PlayerReference::LockHandicap)
                                      .Field("Required", &PlayerReference::Required)
                                      .Field("IsNeutralParty", &PlayerReference::IsNeutralParty)
                                      .Field("Spectating", &PlayerReference::Spectating)
                                      .Field("NonCombatant", &PlayerReference::NonCombatant)
                                      .Field("OwnsWorld", &PlayerReference::OwnsWorld)
                                      .Field("Unlisted", &PlayerReference::Unlisted)
                                      .Field("Spawn", &PlayerReference::Spawn)
                                      .Field("Team", &PlayerReference::Team);
    return info;
}

} // namespace Veltor
