#pragma once

// Small entity and component tests that the movement actions and the
// components around them hand to their entity queries. Each holds what it
// was made with and reads those objects' fields when it is called.

#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class TwoConditionComponent;

struct IsNotEntity {
    const SimEntity* Entity = nullptr;
    bool operator()(const SimEntity& x) const noexcept { return &x != Entity; }
};

struct IsEntity {
    const SimEntity* Entity = nullptr;
    bool operator()(const SimEntity& x) const noexcept { return &x == Entity; }
};

// x's owner is allied to the entity's owner, and x's kind is one of the names.
struct IsAlliedOfType {
    const std::set<std::string>* TypeNames = nullptr;
    const SimEntity* Entity = nullptr;
    bool operator()(const SimEntity& x) const;
};

// x belongs to the participant, and x's kind is one of the names.
struct IsOwnedOfType {
    const ParticipantObject* Owner = nullptr;
    const std::set<std::string>* TypeNames = nullptr;
    bool operator()(const SimEntity& x) const;
};

// x is neither of the two and stands on the terrain (height 0 above it).
struct IsOnGroundExcept {
    const SimEntity* First = nullptr;
    const SimEntity* Second = nullptr;
    bool operator()(const SimEntity& x) const;
};

// An entry that counts up to a limit of its configuration.
class LimitedCount {
public:
    virtual ~LimitedCount() = default;
    virtual int32_t Count() const = 0;
    virtual int32_t Limit() const = 0;
};

struct IsAtConfiguredLimit {
    bool operator()(const LimitedCount& x) const { return x.Count() == x.Limit(); }
};

struct PausedFlag {
    bool operator()(const TwoConditionComponent& x) const noexcept;
};

// The squared length, in 64 bits, is below the captured square.
struct IsWithinSquaredRange {
    int64_t SquaredRange = 0;
    bool operator()(WorldLength x) const noexcept {
        const int64_t length = x.Length;
        return length * length < SquaredRange;
    }
};

} // namespace Veltor::Common
