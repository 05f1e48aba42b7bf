/*
 * Decides whether a lobby may start and, if not, which single reason to give. Evaluate runs its
 * rules in a fixed order and returns at the first that fires, beginning with CheckClients, which
 * looks at the lobby flags and then ranks the clients' map problems through ClientProblem. When
 * clients are to blame, the result names one and counts the rest. ToReport turns a result that is
 * not ready into the form sent to the requester.
 */
#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"

#include "Veltor.Game/Network/StartCheck/StartCheckCode.h"
#include "Veltor.Game/Network/StartCheck/StartCheckInput.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/RecordHash.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace Veltor {

namespace {
constexpr int32_t CodeOf(StartCheckCode code) noexcept { return static_cast<int32_t>(code); }
} // namespace

StartCheckResult StartCheckResult::ForClient(int32_t code, const SessionClient& client, int32_t others) noexcept {
    return StartCheckResult(code, client.Index, client.StatusA, client.StatusB, others);
}

std::pair<int32_t, int32_t> StartCheckResult::ClientProblem(const SessionClient& client,
                                                            const std::optional<std::string>& mapId) {
    std::optional<std::string_view> id = mapId ? std::optional<std::string_view>(*mapId) : std::nullopt;
    if (client.MatchesIdentity(id) && client.State != ClientState::NotReady) return {-1, 0};
    // The rank, not the code, sets which problem is shown first: a missing map (code 8) ranks 4,
    // behind a download under way (code 10), which ranks 3.
    switch (client.StatusA) {
    case 7: return {0, CodeOf(StartCheckCode::MapInvalid)};
    case 6: return {1, CodeOf(StartCheckCode::MapUnsupported)};
    case 4: return {2, CodeOf(StartCheckCode::MapFinishing)};
    case 3: return {3, CodeOf(StartCheckCode::MapDownloading)};
    case 1: return {4, CodeOf(StartCheckCode::MapMissing)};
    case 2: return {5, CodeOf(StartCheckCode::MapQueued)};
    default: return {6, CodeOf(StartCheckCode::MapNotReady)};
    }
}

StartCheckResult StartCheckResult::CheckClients(const SessionInfo& setup, bool checkMaps) {
    // Only bit 1 set lets the check go on. Flags 3 give LobbyLocked, since bit 0 is tested first,
    // and flags 0 give LobbyNotPrepared.
    int32_t flags = setup.GlobalSettings.StateFlags;
    if ((flags & 1) != 0) return ForCode(CodeOf(StartCheckCode::LobbyLocked));
    if ((flags & 4) != 0) return ForCode(CodeOf(StartCheckCode::LobbyBusy));
    if ((flags & 2) == 0) return ForCode(CodeOf(StartCheckCode::LobbyNotPrepared));
    if (!checkMaps) return Ok();

    struct Problem {
        int32_t Rank;
        int32_t Code;
        const SessionClient* Client;
    };
    std::vector<Problem> problems;
    for (const SessionClient* client : setup.NonBotClients()) {
        auto [rank, code] = ClientProblem(*client, setup.GlobalSettings.MapId);
        if (rank >= 0) problems.push_back({rank, code, client});
    }
    if (problems.empty()) return Ok();
    // Each rank has one code, so equal ranks are settled by the index. Example: clients 7 and 4
    // with StatusA 3 and client 2 with StatusA 1 sort as 4, 7, 2; the result is code 10 for client
    // 4 with 2 others.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return std::tie(a.Rank, a.Code, a.Client->Index) < std::tie(b.Rank, b.Code, b.Client->Index);
    });
    return ForClient(problems.front().Code, *problems.front().Client, static_cast<int32_t>(problems.size()) - 1);
}

// An earlier problem wins over a missing confirmation: a result that is not ready comes back
// unchanged whatever the flag.
StartCheckResult StartCheckResult::OrSix(bool flag) const noexcept {
    if (IsOk() && !flag) return ForCode(CodeOf(StartCheckCode::NotConfirmed));
    return *this;
}

StartCheckResult StartCheckResult::Evaluate(const StartCheckInput& input) {
    const SessionInfo& setup = input.Setup();
    // Comes before FlagA, so a locked lobby is reported as locked even when the start is not
    // allowed.
    StartCheckResult clients = CheckClients(setup, input.FlagB());
    if (!clients.IsOk()) return clients;
    if (!input.FlagA()) return ForCode(CodeOf(StartCheckCode::NotAllowed));

    bool anyTaken = false;
    for (const auto& [key, slot] : setup.Slots) {
        bool taken = setup.FindClient(key) != nullptr;
        if (slot.Required && !taken) return ForCode(CodeOf(StartCheckCode::RequiredSlotEmpty));
        anyTaken = anyTaken || taken;
    }
    // Also the answer for a setup without slots, as the loop then never sets anyTaken.
    if (!anyTaken) return ForCode(CodeOf(StartCheckCode::NoPlayers));

    std::vector<const SessionClient*> players = setup.NonBotPlayers();
    // Only non-bot players count here, so one person among bots is too few unless the setup allows
    // a single player.
    if (!setup.GlobalSettings.AllowsSinglePlayer && players.size() <= 1)
        return ForCode(CodeOf(StartCheckCode::TooFewPlayers));

    if (input.Mode() == 2) {
        std::vector<const SessionClient*> candidates = players;
        for (const SessionClient* client : setup.NonBotClients())
            if (client->IsAdmin) candidates.push_back(client);
        // An administrator who also plays is listed twice; the set of indexes keeps that client
        // from being counted twice. Example: players 1 and 3 are not ready and 3 is an
        // administrator, which gives client 1 with 1 other.
        std::set<int32_t> seen;
        std::vector<const SessionClient*> notReady;
        for (const SessionClient* client : candidates)
            if (seen.insert(client->Index).second && client->State != ClientState::Ready) notReady.push_back(client);
        std::stable_sort(notReady.begin(), notReady.end(),
                         [](const SessionClient* a, const SessionClient* b) { return a->Index < b->Index; });
        if (!notReady.empty())
            return ForClient(CodeOf(StartCheckCode::PlayersNotReady), *notReady.front(),
                             static_cast<int32_t>(notReady.size()) - 1);
    }
    // Tested last, so Blocked appears only when no other rule has fired.
    if (input.FlagC()) return ForCode(CodeOf(StartCheckCode::Blocked));
    return Ok();
}

// OthersCount is dropped, as a report does not carry it.
StartCheckReport StartCheckResult::ToReport(std::string text, int64_t number) const {
    if (IsOk()) throw InvalidOperationError("A ready start check result has nothing to report.");
    return StartCheckReport(Code, ClientIndex, StatusA, StatusB, std::move(text), number);
}

int32_t StartCheckResult::Hash() const noexcept {
    int32_t h = RecordTypeHash<StartCheckResult>();
    for (int32_t field : {Code, ClientIndex, StatusA, StatusB, OthersCount}) h = RecordHashStep(h, field);
    return h;
}

} // namespace Veltor
