/*
 * Builds a participant slot from its map node and describes its fields for the typed loader. The
 * node constructor starts from the member defaults, lets the loader overwrite the fields the node
 * names, then removes empty names from the two name lists. StaticType is the link between text and
 * members: a field missing from its table is not known to the loader by name.
 */
#include "Veltor.Game/Map/PlayerReference.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <vector>

namespace Veltor {

namespace {

// A blank piece of a name list names nobody. Kept, it could not be written
// back: a list that starts with it, or holds nothing else, writes a text
// whose next read drops it, so every save would change the section.
void DropBlankNames(std::vector<std::string>& names) {
    // Removes only zero-length names and keeps the order of the rest: {"", "A", "", "B"} becomes
    // {"A", "B"}. A name made of spaces would stay.
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
}

} // namespace

// The in-class initializers have run before this body, so a key the node leaves out keeps its
// default, such as AllowBots staying true.
PlayerReference::PlayerReference(const TextNode& node) {
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
    // Has to follow the load, which is what fills both lists.
    DropBlankNames(Allies);
    DropBlankNames(Enemies);
}

// Built on the first call and shared by later ones. The strings are the keys used in map text, so
// renaming one changes the map format even if the member keeps its name.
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
