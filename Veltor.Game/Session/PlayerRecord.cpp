/*
 * Describes the fields of a player's match record to the type system, so that code working through
 * TypeInfo can reach them by name. The description is made on the first call and shared by every
 * record, since Type returns the same object.
 */
#include "Veltor.Game/Session/PlayerRecord.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& PlayerRecord::StaticType() {
    // Each entry ties a text name to a member, and nothing checks that the two agree, so a renamed
    // or added member needs its entry changed here too. A member without an entry is unknown to
    // the description. BotType and Fingerprint are optional, which keeps "none" distinct from an
    // empty text.
    static const TypeInfo& info = TypeInfo::Describe<PlayerRecord>("PlayerRecord")
                                      .Field("Name", &PlayerRecord::Name)
                                      .Field("BotType", &PlayerRecord::BotType)
                                      .Field("FactionName", &PlayerRecord::FactionName)
                                      .Field("FactionId", &PlayerRecord::FactionId)
                                      .Field("DisplayFactionName", &PlayerRecord::DisplayFactionName)
                                      .Field("DisplayFactionId", &PlayerRecord::DisplayFactionId)
                                      .Field("ClientIndex", &PlayerRecord::ClientIndex)
                                      .Field("IsHuman", &PlayerRecord::IsHuman)
                                      .Field("IsBot", &PlayerRecord::IsBot)
                                      .Field("Team", &PlayerRecord::Team)
                                      .Field("Handicap", &PlayerRecord::Handicap)
                                      .Field("SpawnPoint", &PlayerRecord::SpawnPoint)
                                      .Field("Colour", &PlayerRecord::Colour)
                                      .Field("Fingerprint", &PlayerRecord::Fingerprint)
                                      .Field("FactionDiffers", &PlayerRecord::FactionDiffers)
                                      .Field("SpawnRandom", &PlayerRecord::SpawnRandom)
                                      .Field("LeaveFrame", &PlayerRecord::LeaveFrame);
    return info;
}

} // namespace Veltor
