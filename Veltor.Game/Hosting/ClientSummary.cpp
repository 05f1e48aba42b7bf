/*
 * Fills a listing entry from a session client and describes its fields by name through TypeInfo. A
 * new field has to be added both in CopyFrom and in StaticType, or it keeps its old value or stays
 * out of the description.
 */
#include "Veltor.Game/Hosting/ClientSummary.h"

#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// Sets every field, so an object that is used again keeps nothing of the client before.
void ClientSummary::CopyFrom(const SessionClient& client) {
    Name = client.Name;
    ProfileText = client.ProfileText;
    ChoiceText = client.ChoiceText;
    AssignedValue = client.AssignedValue;
    SlotValueB = client.SlotValueB;
    SlotValueA = client.SlotValueA;
    IsAdmin = client.IsAdmin;
    // A bot without a slot counts as a bot, not as an observer.
    IsObserver = !client.Slot && !client.Bot;
    IsBot = client.Bot.has_value();
}

const TypeInfo& ClientSummary::StaticType() {
    using S = ClientSummary;
    static const TypeInfo& info = TypeInfo::Describe<S>("ClientSummary")
                                      .Field("Name", &S::Name)
                                      .Field("ProfileText", &S::ProfileText)
                                      .Field("ChoiceText", &S::ChoiceText)
                                      .Field("AssignedValue", &S::AssignedValue)
                                      .Field("SlotValueB", &S::SlotValueB)
                                      .Field("SlotValueA", &S::SlotValueA)
                                      .Field("IsAdmin", &S::IsAdmin)
                                      .Field("IsObserver", &S::IsObserver)
                                      .Field("IsBot", &S::IsBot);
    return info;
}

} // namespace Veltor
