#pragma once

// Which of a map's numbered seats (spawn points 1..n) the game setup leaves
// free to hand out. The lobby's panel logic owns the rule; the match set-up
// asks through this interface.

#include <cstdint>
#include <vector>

namespace Veltor {

class SessionInfo;

class UnusedSlotNumberSource {
public:
    virtual ~UnusedSlotNumberSource() = default;
    // The numbers 1..count, in increasing order, that the setup does not list
    // as unavailable. Never fails; nothing for a count below 1.
    virtual std::vector<int32_t> UnusedSlotNumbers(int32_t count, const SessionInfo& session) const = 0;

    // Every number 1..count: what a setup offers while no panel restricts it.
    static const UnusedSlotNumberSource& AllNumbers();
    // The numbers 1..count without the spawn points the lobby disabled
    // (SessionInfo::IntegerSet): what a lobby offers.
    static const UnusedSlotNumberSource& LobbyNumbers();

protected:
    UnusedSlotNumberSource() = default;
    UnusedSlotNumberSource(const UnusedSlotNumberSource&) = default;
    UnusedSlotNumberSource& operator=(const UnusedSlotNumberSource&) = default;
};

// Whether the map's spawn points that the lobby leaves free are fewer than
// the clients that hold a slot; false for a map without spawn points.
bool HasUnusedSlotNumberFor(int32_t spawnPointCount, const SessionInfo& session);

} // namespace Veltor
