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

protected:
    UnusedSlotNumberSource() = default;
    UnusedSlotNumberSource(const UnusedSlotNumberSource&) = default;
    UnusedSlotNumberSource& operator=(const UnusedSlotNumberSource&) = default;
};

} // namespace Veltor
