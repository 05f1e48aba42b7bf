/*
 * Answers small questions about a lobby client, turns values and message keys into captions, and
 * builds the kick command and the spawn point request. The functions keep no state of their own
 * and work from their arguments. Numbers reach commands and captions through Decimal.
 * LobbySlotMessage issues its command itself once its checks pass, while ClientCommand only
 * returns a record.
 */
#include "Veltor.Mods.Common/UI/LobbyHelpers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LobbyCommandNames.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"

#include <algorithm>
#include <charconv>

namespace Veltor::Common {

bool LobbyHelpers::ClientIsAdmin(const SessionClient& client) { return client.IsAdmin; }

// The product must fit 32 bits, so value has to stay within -429496729 to 429496729.
int32_t LobbyHelpers::TimesFive(int32_t value) { return value * 5; }

std::string LobbyHelpers::FixedEmptyText() { return std::string(EmptyEntryText); }

std::string LobbyHelpers::LocalizedOrEmpty(const std::optional<std::string>& messageKey) {
    return messageKey ? LocalizeText(*messageKey) : std::string();
}

std::string LobbyHelpers::LocalizeOne(std::string_view key) { return LocalizeText(key); }

std::vector<std::string> LobbyHelpers::LocalizeAll(const std::vector<std::string>& keys) {
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    std::transform(keys.begin(), keys.end(), std::back_inserter(texts),
                   [](const std::string& key) { return LocalizeOne(key); });
    return texts;
}

bool LobbyHelpers::HasSlot(const SessionClient& client) { return client.Slot.has_value(); }

bool LobbyHelpers::NoSlot(const SessionClient& client) { return !client.Slot.has_value(); }

bool LobbyHelpers::UnslottedNonAdmin(const SessionClient& client) { return !client.Slot && !client.IsAdmin; }

// A client without a name still gives a command: for index 3 the text then ends in "3 " with
// nothing after the space.
CommandRecord LobbyHelpers::ClientCommand(const SessionClient& client) {
    return CommandRecord::CreateImmediate(std::string(LobbyCommandNames::KickPrefix) + Decimal(client.Index) + " " +
                                          client.Name.value_or(std::string()));
}

std::string LobbyHelpers::PercentCaption(int32_t value) { return Decimal(value) + std::string(PercentSuffix); }

int32_t LobbyHelpers::SpawnOf(const SessionClient& client) { return client.SlotValueA; }

bool LobbyHelpers::IsReady(const SessionClient& client) { return client.State == ClientState::Ready; }

bool LobbyHelpers::AlwaysTrue() { return true; }

bool LobbyHelpers::AlwaysFalse() { return false; }

void LobbyHelpers::LobbySlotMessage(FrameCommandManager& manager, const SessionClient* client, int32_t spawn) {
    const SessionInfo* session = manager.Session();
    // Spawn 0 skips the check, or clients without a point would make it look taken. The search
    // includes the requesting client, so asking again for its own point sends nothing. Without a
    // session the request goes out unchecked.
    if (spawn != 0 && session != nullptr) {
        const bool taken = std::any_of(session->Clients.begin(), session->Clients.end(),
                                       [spawn](const SessionClient& c) { return c.SlotValueA == spawn; });
        if (taken || session->IntegerSet.contains(spawn)) return;
    }
    std::optional<int32_t> index = client != nullptr ? std::optional(client->Index) : manager.LocalClientIndex();
    if (!index) return;
    manager.IssueCommand(CommandRecord::CreateImmediate(std::string(LobbyCommandNames::SetSpawnPointPrefix) +
                                                        Decimal(*index) + " " + Decimal(spawn)));
}

std::pair<std::optional<std::string>, std::optional<std::string>>
LobbyHelpers::SplitAtFirst(const std::optional<std::string>& text, std::string_view separator) {
    if (!text || text->empty()) return {std::nullopt, std::nullopt};
    const std::size_t at = separator.empty() ? std::string::npos : text->find(separator);
    // With "|" as separator, "Fog|Hides units" is found at 3 and gives "Fog" and "Hides units";
    // "Fog|" gives "Fog" and an empty text, not none; "|a|b" stays whole.
    if (at == std::string::npos || at == 0) return {*text, std::nullopt};
    return {text->substr(0, at), text->substr(at + separator.size())};
}

std::string LobbyHelpers::Decimal(int32_t value) {
    char digits[16];
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminator, hence the string is built up to its end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

} // namespace Veltor::Common
