/*
 * Creates client records, converts them to and from the setup text, and decides whether a client
 * has a given map. New records come from the two factory methods, with the local player's built on
 * top of the joining player's. ToTextEntry and AppendText give the same entry as a tree and as
 * text, both under the key from ClientEntryKey, and Deserialize reads the entry's node back. All
 * three rely on the typed object saver and loader.
 */
#include "Veltor.Game/Session/SessionClient.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The key of the client's entry in the lobby's text.
std::string ClientEntryKey(int32_t id) { return fmt::format("{}@{}", SessionClient::EntryWord, id); }

} // namespace

SessionClient SessionClient::ForLocalPlayer(int32_t index, std::string name, int32_t preferredValue) {
    // Starts from the joining player's record, so both kinds share their defaults, and then sets
    // the two things that differ: the index and the ready state.
    SessionClient client = ForJoiningPlayer(std::move(name), preferredValue);
    client.Index = index;
    client.State = ClientState::Ready;
    return client;
}

SessionClient SessionClient::ForJoiningPlayer(std::string name, int32_t preferredValue) {
    // Index stays 0 and the state NotReady, for neither is known when the record is proposed. The
    // slot is also empty, so the record counts as an observer until one is set.
    SessionClient client;
    client.Name = std::move(name);
    client.ChoiceText = std::string(DefaultChoiceText);
    client.PreferredValue = preferredValue;
    // The assigned value starts equal to the preferred one; the two are separate fields and can
    // differ later.
    client.AssignedValue = preferredValue;
    return client;
}

bool SessionClient::MatchesIdentity(std::optional<std::string_view> mapId) const noexcept {
    // The presence tests come first because they guard the dereferences after them. With the right
    // map, statuses 5 and 100 pass while 5 and 99 do not. A fresh record fails in any case, as its
    // StatusB starts at -1.
    return mapId && !mapId->empty() && IdentityText && *IdentityText == *mapId && StatusA == IdentityStatusA &&
           StatusB == IdentityStatusB;
}

TextEntry SessionClient::ToTextEntry() const {
    return TextEntry(SharedText(ClientEntryKey(Index)), TypedObjectSaver::SaveObjectNode(*this, false), SharedText());
}

void SessionClient::AppendText(std::string& text) const {
    // Uses the same key and the same flag as ToTextEntry; a change to one of them has to be made
    // in both. Index 3 gives the key "Client@3", at depth 0.
    TypedObjectSaver::AppendObjectText(text, *this, false, ClientEntryKey(Index), 0);
}

SessionClient SessionClient::Deserialize(const TextNode& node) {
    // Only the node arrives here, not the entry's key, so the number behind the "@" is not
    // consulted and the index has to come from the node's own fields.
    SessionClient client;
    TypedObjectLoader::LoadFieldsFromTextNode(client, node);
    return client;
}

const TypeInfo& SessionClient::StaticType() {
    // The observer, bot and ready tests are computed from Slot, Bot and State, so they need no
    // entries of their own.
    static const TypeInfo& info = TypeInfo::Describe<SessionClient>("SessionClient")
                                      .Field("Index", &SessionClient::Index)
                                      .Field("Name", &SessionClient::Name)
                                      .Field("ChoiceText", &SessionClient::ChoiceText)
                                      .Field("Address", &SessionClient::Address)
                                      .Field("AnonymizedAddress", &SessionClient::AnonymizedAddress)
                                      .Field("AddressInfo", &SessionClient::AddressInfo)
                                      .Field("IdentityText", &SessionClient::IdentityText)
                                      .Field("Slot", &SessionClient::Slot)
                                      .Field("Bot", &SessionClient::Bot)
                                      .Field("ProfileText", &SessionClient::ProfileText)
                                      .Field("PreferredValue", &SessionClient::PreferredValue)
                                      .Field("AssignedValue", &SessionClient::AssignedValue)
                                      .Field("SlotValueA", &SessionClient::SlotValueA)
                                      .Field("State", &SessionClient::State)
                                      .Field("StatusA", &SessionClient::StatusA)
                                      .Field("StatusB", &SessionClient::StatusB)
                                      .Field("SlotValueB", &SessionClient::SlotValueB)
                                      .Field("SlotValueC", &SessionClient::SlotValueC)
                                      .Field("BotControllerIndex", &SessionClient::BotControllerIndex)
                                      .Field("IsAdmin", &SessionClient::IsAdmin)
                                      .Field("ConnectionQuality", &SessionClient::ConnectionQuality);
    return info;
}

} // namespace Veltor
