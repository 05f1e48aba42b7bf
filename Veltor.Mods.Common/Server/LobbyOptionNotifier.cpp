/*
 * Works out what a newly joined client should be told about the lobby options. It lets
 * ApplyMapOptions fill empty settings to get the map's defaults, compares the lobby's states with
 * them and sends that connection one message for each difference the map still offers. The lobby
 * lock is held throughout, so the states cannot change between comparison and message.
 */
#include "Veltor.Mods.Common/Server/LobbyOptionNotifier.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include <algorithm>
#include <mutex>

namespace Veltor::Common {

void LobbyOptionNotifier::ClientJoined(Server& server, ServerConnection& connection) {
    std::lock_guard lock(server.LobbyLock());
    const std::shared_ptr<const LobbyMapRules> rules = LobbyRequestHandlers::MapRulesOf(server);
    if (!rules) return;
    // Holds no earlier states or preferences, so ApplyMapOptions gives each option its default.
    SessionGlobalSettings fresh;
    LobbyRequestHandlers::ApplyMapOptions(server, fresh, rules.get());
    const std::vector<std::shared_ptr<const LobbyOption>> options = rules->Options();
    for (const auto& [id, state] : server.LobbyInfo().GlobalSettings.Options) {
        const LobbyOptionState* defaults = fresh.Options.Find(id);
        // If the default is "normal" and the lobby has "fast", the client is told; if both are
        // "normal", it is not.
        if (defaults != nullptr && defaults->Value == state.Value) continue;
        const std::string& optionId = id;
        const auto offered = std::find_if(options.begin(), options.end(),
                                          [&](const auto& option) { return option && option->Id() == optionId; });
        // The lobby can still hold states from an earlier map, which ApplyMapOptions does not
        // remove; these are not reported.
        if (offered == options.end()) continue;
        const LobbyOption& option = **offered;
        const MessageArgument arguments[] = {LobbyRequestHandlers::OptionArgument, option.Name(),
                                             LobbyRequestHandlers::ValueArgument,
                                             option.Caption(state.Value.value_or(std::string()))};
        server.SendMessageTo(connection, LobbyRequestHandlers::OptionSettingKey, arguments);
    }
}

const TypeInfo& LobbyOptionNotifier::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LobbyOptionNotifier>("LobbyOptionNotifier").Interface<ClientJoinedHook>().Creatable();
    return info;
}

} // namespace Veltor::Common
