/*
 * Lists the seat numbers a setup can still hand out, and compares their count with the clients
 * holding a slot. The two sources have no state, so one shared instance of each serves all
 * callers.
 */
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"

#include "Veltor.Game/Session/SessionInfo.h"

#include <algorithm>

namespace Veltor {

namespace {

class AllSlotNumbers final : public UnusedSlotNumberSource {
public:
    std::vector<int32_t> UnusedSlotNumbers(int32_t count, const SessionInfo&) const override {
        std::vector<int32_t> numbers;
        for (int32_t n = 1; n <= count; ++n) numbers.push_back(n);
        return numbers;
    }
};

class LobbySlotNumbers final : public UnusedSlotNumberSource {
public:
    std::vector<int32_t> UnusedSlotNumbers(int32_t count, const SessionInfo& session) const override {
        std::vector<int32_t> numbers;
        // With a count of 4 and 2 in the set, the result is 1, 3, 4. Set members outside 1..count
        // have no effect.
        for (int32_t n = 1; n <= count; ++n)
            if (!session.IntegerSet.contains(n)) numbers.push_back(n);
        return numbers;
    }
};

} // namespace

const UnusedSlotNumberSource& UnusedSlotNumberSource::AllNumbers() {
    static const AllSlotNumbers all;
    return all;
}

const UnusedSlotNumberSource& UnusedSlotNumberSource::LobbyNumbers() {
    static const LobbySlotNumbers lobby;
    return lobby;
}

bool HasUnusedSlotNumberFor(int32_t spawnPointCount, const SessionInfo& session) {
    // Without this test a map with no spawn points and one seated client would give true, as 0 <
    // 1.
    if (spawnPointCount <= 0) return false;
    const std::size_t free = UnusedSlotNumberSource::LobbyNumbers().UnusedSlotNumbers(spawnPointCount, session).size();
    // Bots that hold a slot are counted too. With 3 free numbers, four seated clients give true
    // and three give false.
    const auto seated = std::count_if(session.Clients.begin(), session.Clients.end(),
                                      [](const SessionClient& client) { return !client.IsObserver(); });
    return free < static_cast<std::size_t>(seated);
}

} // namespace Veltor
