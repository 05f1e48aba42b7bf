#pragma once

// A lazy sequence of exactly one target: terrain at one of the two points
// its owner moves between. While the owner's counter is below half its limit
// (integer half) the target is the second point, from then on the first.
// The owner's values are read when a pass starts, so a pass sees them as
// they are then; every pass builds its target afresh.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Tesk {

// What the sequence reads of its owner.
struct TwoPointTargetState {
    Int3Position First;
    Int3Position Second;
    int32_t Counter = 0;
    int32_t Limit = 0;
};

class TwoPointTargetSequence : public FirstPassSequence<TwoPointTargetSequence> {
    struct Passkey {};

public:
    explicit TwoPointTargetSequence(const TwoPointTargetState* owner);
    TwoPointTargetSequence(Passkey, const TwoPointTargetState* owner, State state);

    // The point the owner's values pick.
    static Int3Position ChosenPoint(const TwoPointTargetState& state) noexcept;

    const CommandTarget& Current() const { return *current_; }

private:
    friend class FirstPassSequence<TwoPointTargetSequence>;

    // NullReferenceError for a sequence made without an owner.
    void StartPass();
    void ResumePass() noexcept { current_.reset(); }
    bool Advance() const noexcept { return current_.has_value(); }
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<TwoPointTargetSequence> NewPass() const;

    const TwoPointTargetState* owner_;
    std::optional<CommandTarget> current_;
};

} // namespace Veltor::Tesk
