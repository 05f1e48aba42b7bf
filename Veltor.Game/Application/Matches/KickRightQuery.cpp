/*
 * Answers from the installed query when there is one, and otherwise from the admin flag of the
 * current manager's local client.
 */
#include "Veltor.Game/Application/Matches/KickRightQuery.h"

#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Session/SessionClient.h"

#include <utility>

namespace Veltor {

namespace {

// An empty function means that no query is installed, and the session decides.
std::function<bool()>& InstalledKickRightQuery() {
    static std::function<bool()> query;
    return query;
}

} // namespace

bool KickRightQuery::LocalClientMayKick() {
    if (const std::function<bool()>& query = InstalledKickRightQuery()) return query();
    FrameCommandManager* manager = CurrentFrameCommandManager();
    const SessionClient* local = manager != nullptr ? manager->LocalClient() : nullptr;
    // The flag is read anew at each call, so a change of admin shows at once.
    return local != nullptr && local->IsAdmin;
}

void KickRightQuery::InstallForTesting(std::function<bool()> query) { InstalledKickRightQuery() = std::move(query); }

} // namespace Veltor
