#pragma once

// The answer of the start check: a StartCheckCode and, when one client is
// the cause, that client's index and map status, with the number of other
// clients that have a problem too.

#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Veltor {

class SessionClient;
class SessionInfo;
class StartCheckInput;
class StartCheckReport;

class StartCheckResult {
public:
    constexpr StartCheckResult(int32_t code, int32_t clientIndex, int32_t statusA, int32_t statusB,
                               int32_t othersCount) noexcept
        : Code(code), ClientIndex(clientIndex), StatusA(statusA), StatusB(statusB), OthersCount(othersCount) {}

    int32_t Code;
    // -1 for none.
    int32_t ClientIndex;
    int32_t StatusA;
    // -1 for none.
    int32_t StatusB;
    int32_t OthersCount;

    // (0, -1, 0, -1, 0).
    static constexpr StartCheckResult Ok() noexcept { return StartCheckResult(0, -1, 0, -1, 0); }
    static constexpr StartCheckResult ForCode(int32_t code) noexcept { return StartCheckResult(code, -1, 0, -1, 0); }
    static StartCheckResult ForClient(int32_t code, const SessionClient& client, int32_t others) noexcept;

    bool IsOk() const noexcept { return Code == 0; }

    // A client's map problem as (rank, code): (-1, 0) for a client that has
    // the map (SessionClient::MatchesIdentity) and is not NotReady; otherwise
    // ranked by StatusA: 7 -> (0, 13), 6 -> (1, 12), 4 -> (2, 11),
    // 3 -> (3, 10), 1 -> (4, 8), 2 -> (5, 9), any other -> (6, 7).
    static std::pair<int32_t, int32_t> ClientProblem(const SessionClient& client,
                                                     const std::optional<std::string>& mapId);

    // The lobby state flags (bit 0: 3, bit 2: 4, bit 1 clear: 5), then, when
    // maps are checked, the non-bot client with the first problem by rank,
    // code and index, counting the others.
    static StartCheckResult CheckClients(const SessionInfo& setup, bool checkMaps);

    // A ready result with a false flag becomes code 6.
    StartCheckResult OrSix(bool flag) const noexcept;

    // The first rule that fires: the client check, the input's switches, the
    // slots, the number of players and their readiness.
    static StartCheckResult Evaluate(const StartCheckInput& input);

    // The report of this result for a request; InvalidOperationError for a
    // ready result, ArgumentError when the report would not be valid.
    StartCheckReport ToReport(std::string text, int64_t number) const;

    friend bool operator==(const StartCheckResult&, const StartCheckResult&) = default;
    int32_t Hash() const noexcept;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::StartCheckResult> : Veltor::MemberHash<Veltor::StartCheckResult> {};
