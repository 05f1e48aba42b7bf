/*
 * Carries a seat's choices from a client into a saved game and back. CopyFrom takes them from the
 * client and ToTextEntry writes them as an entry keyed by slot; on the way back Deserialize
 * rebuilds the state from the entry's node and ApplyTo puts it on a client. CopyFrom, ApplyTo and
 * the field list in StaticType name the same nine fields, so a new field has to be added to all
 * three.
 */
#include "Veltor.Game/Hosting/SavedClientState.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

void SavedClientState::CopyFrom(const SessionClient& client) {
    ChoiceText = client.ChoiceText;
    Slot = client.Slot;
    Bot = client.Bot;
    // Whether the client is a bot is decided by Bot holding a value, not by its text.
    Name = client.Bot ? client.Name : std::nullopt;
    AssignedValue = client.AssignedValue;
    SlotValueA = client.SlotValueA;
    SlotValueB = client.SlotValueB;
    SlotValueC = client.SlotValueC;
    IsAdmin = client.IsAdmin;
}

void SavedClientState::ApplyTo(SessionClient& client) const {
    client.ChoiceText = ChoiceText;
    client.Slot = Slot;
    // Written even when the state has no bot, so a bot left on the client by an earlier choice is
    // cleared; a human's name is then left alone.
    client.Bot = Bot;
    if (Bot) client.Name = Name;
    client.AssignedValue = AssignedValue;
    client.SlotValueA = SlotValueA;
    client.SlotValueB = SlotValueB;
    client.SlotValueC = SlotValueC;
    client.IsAdmin = IsAdmin;
}

TextEntry SavedClientState::ToTextEntry(std::string_view slotKey) const {
    // The slot goes into the key to tell the seats' entries apart: a slot key of Multi0 gives
    // SavedClient@Multi0.
    return TextEntry(SharedText(fmt::format("{}@{}", EntryWord, slotKey)),
                     TypedObjectSaver::SaveObjectNode(*this, false), SharedText());
}

SavedClientState SavedClientState::Deserialize(const TextNode& node) {
    SavedClientState state;
    TypedObjectLoader::LoadFieldsFromTextNode(state, node);
    return state;
}

const TypeInfo& SavedClientState::StaticType() {
    using S = SavedClientState;
    // Described once, on the first call; later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<S>("SavedClientState")
                                      .Field("ChoiceText", &S::ChoiceText)
                                      .Field("Slot", &S::Slot)
                                      .Field("Bot", &S::Bot)
                                      .Field("Name", &S::Name)
                                      .Field("AssignedValue", &S::AssignedValue)
                                      .Field("SlotValueA", &S::SlotValueA)
                                      .Field("SlotValueB", &S::SlotValueB)
                                      .Field("SlotValueC", &S::SlotValueC)
                                      .Field("IsAdmin", &S::IsAdmin);
    return info;
}

} // namespace Veltor
