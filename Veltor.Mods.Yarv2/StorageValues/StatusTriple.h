#pragma once

// The recorded state of one entry of the store: how far it got (State,
// Phase) and, for a failed one, why (Code).

#include "Veltor.Mods.Yarv2/StorageValues/ResultCode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

enum class EntryState : int32_t { State0 = 0, Failed = 1, State2 = 2, State3 = 3 };
enum class EntryPhase : int32_t { Phase0 = 0, Phase1 = 1, Phase2 = 2 };

class StatusTriple {
public:
    // Checks State, Phase and Code in that order, each against its
    // enumeration: ArgumentOutOfRangeError at the first undefined one.
    StatusTriple(EntryState state, EntryPhase phase, ResultCode code);

    EntryState State() const noexcept { return state_; }
    EntryPhase Phase() const noexcept { return phase_; }
    ResultCode Code() const noexcept { return code_; }

    bool operator==(const StatusTriple&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    EntryState state_;
    EntryPhase phase_;
    ResultCode code_;
};

} // namespace Veltor::Yarv2
