/*
 * Keeps one set for the whole process in a function-local static, created on first use and shared
 * by the three methods without a lock.
 */
#include "Veltor.Mods.Common/UI/Chat/ChatMuteSet.h"

#include <set>

namespace Veltor::Common {

namespace {

std::set<int32_t>& MutedClients() {
    static std::set<int32_t> muted;
    return muted;
}

} // namespace

bool ChatMuteSet::Contains(int32_t clientIndex) { return MutedClients().contains(clientIndex); }

void ChatMuteSet::Toggle(int32_t clientIndex) {
    std::set<int32_t>& muted = MutedClients();
    // erase returns the number removed, so 0 means the client was absent.
    if (!muted.erase(clientIndex)) muted.insert(clientIndex);
}

void ChatMuteSet::Clear() { MutedClients().clear(); }

} // namespace Veltor::Common
