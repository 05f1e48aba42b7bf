// The lobby options: the admin's change of one option, the reset of all of
// them, and how a map's options fill the lobby's option states.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <mutex>

namespace Veltor::Common {

namespace {

// Without map rules the list is empty: SetOption then answers that the option is invalid, and
// ResetOptions leaves the lobby with no option states.
std::vector<std::shared_ptr<const LobbyOption>> OptionsOfLobbyMap(Server& server) {
    const std::shared_ptr<const LobbyMapRules> rules = LobbyRequestHandlers::MapRulesOf(server);
    return rules ? rules->Options() : std::vector<std::shared_ptr<const LobbyOption>>();
}

// Skips null entries. The result is owned by the list passed in, so the caller must keep that list
// while it uses the option.
const LobbyOption* OptionWithId(std::span<const std::shared_ptr<const LobbyOption>> options, std::string_view id) {
    for (const auto& option : options)
        if (option && option->Id() == id) return option.get();
    return nullptr;
}

void BroadcastOptionChange(Server& server, const SessionClient& sender, const LobbyOption& option,
                           const std::string& value) {
    const MessageArgument arguments[] = {LobbyRequestHandlers::PlayerArgument, sender.Name.value_or(std::string()),
                                         LobbyRequestHandlers::OptionArgument, option.Name(),
                                         LobbyRequestHandlers::ValueArgument,  option.Caption(value)};
    server.BroadcastMessage(LobbyRequestHandlers::OptionChangedKey, arguments);
}

} // namespace

// Expects an option id and a value, split at single blanks. Pieces after the second are ignored,
// and two blanks in a row make the value an empty text.
bool LobbyCommand::SetOption(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::OptionAdminOnlyKey);
        return true;
    }
    const std::vector<std::shared_ptr<const LobbyOption>> options = OptionsOfLobbyMap(server);
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    // With fewer than two pieces the option stays null, and the test below then stops before it
    // reads parts[1].
    const LobbyOption* option = parts.size() >= 2 ? OptionWithId(options, parts[0]) : nullptr;
    if (option == nullptr || !option->Values().Contains(parts[1])) {
        server.SendMessageTo(connection, LobbyRequestHandlers::InvalidOptionKey);
        return true;
    }
    if (option->FlagA()) {
        const MessageArgument arguments[] = {LobbyRequestHandlers::OptionArgument, option->Name()};
        server.SendMessageTo(connection, LobbyRequestHandlers::LockedOptionKey, arguments);
        return true;
    }
    const std::string value(parts[1]);
    SessionGlobalSettings& global = server.LobbyInfo().GlobalSettings;
    LobbyOptionState* state = global.Options.Find(option->Id());
    // A new state holds no value, so the comparison below does not match and the choice is stored.
    if (state == nullptr) state = &global.Options.Set(option->Id(), LobbyOptionState());
    // Setting the current value again succeeds without a sync or a message, and players keep their
    // ready state.
    if (state->Value == value) return true;
    // PreferredValue remembers the admin's choice: ApplyMapOptions tries it first on later maps,
    // even after a map that did not offer it.
    state->PreferredValue = value;
    state->Value = value;
    server.SyncLobbyGlobalSettings();
    BroadcastOptionChange(server, client, *option, value);
    // Ready states are reset before the clients are synced, so that the sync carries the reset.
    handlers.ResetReadyStates(server);
    server.SyncLobbyClients();
    return true;
}

bool LobbyCommand::ResetOptions(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                SessionClient& client, std::string_view) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::OptionAdminOnlyKey);
        return true;
    }
    SessionGlobalSettings& global = server.LobbyInfo().GlobalSettings;
    // Built from the current map's options alone, so states left from earlier maps disappear when
    // this table replaces the old one. The old table stays in place during the loop, which
    // compares against it.
    OrderedMap<std::string, LobbyOptionState> states;
    for (const auto& option : OptionsOfLobbyMap(server)) {
        if (!option) continue;
        // Only options whose value really changes are announced, though each option gets a fresh
        // state.
        if (global.OptionValue(option->Id(), std::nullopt) != option->DefaultValue())
            BroadcastOptionChange(server, client, *option, option->DefaultValue());
        LobbyOptionState state;
        state.Value = option->DefaultValue();
        state.PreferredValue = option->DefaultValue();
        state.Locked = option->FlagA();
        states.Set(option->Id(), std::move(state));
    }
    global.Options = std::move(states);
    server.SyncLobbyGlobalSettings();
    handlers.ResetReadyStates(server);
    server.SyncLobbyClients();
    return true;
}

// Merges a map's options into the settings. States of options the map does not offer are left in
// place, and null rules change nothing. LobbyOptionNotifier also calls it on empty settings to get
// a map's defaults.
void LobbyRequestHandlers::ApplyMapOptions(Server& server, SessionGlobalSettings& settings,
                                           const LobbyMapRules* rules) {
    std::lock_guard lock(server.LobbyLock());
    if (rules == nullptr) return;
    for (const auto& option : rules->Options()) {
        if (!option) continue;
        const LobbyOption::ValueTable& values = option->Values();
        LobbyOptionState state;
        if (const LobbyOptionState* old = settings.Options.Find(option->Id())) {
            state = *old;
            // The order of the tests matters. A set FlagA forces the default; then the preferred
            // value wins if the map offers it; then the current value stays if offered; otherwise
            // the default applies. Say "fast" is preferred: a map without it falls back to its
            // default but keeps the preference, so a later map that offers "fast" gets it back.
            if (option->FlagA())
                state.Value = option->DefaultValue();
            else if (state.PreferredValue && values.Contains(*state.PreferredValue))
                state.Value = state.PreferredValue;
            else if (!state.Value || !values.Contains(*state.Value))
                state.Value = option->DefaultValue();
        } else {
            state.Value = option->DefaultValue();
            state.PreferredValue = option->DefaultValue();
        }
        state.Locked = option->FlagA();
        settings.Options.Set(option->Id(), std::move(state));
    }
}

} // namespace Veltor::Common
