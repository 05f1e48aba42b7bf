#pragma once

// A lazy sequence of at most one target line: none while its owner is
// disabled, else a line in the owner's colour, without a marker sprite, to
// the owner's first target or, with its second flag set, to its second.
// The owner's values are read when a pass starts.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineNode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Tesk {

// What the sequence reads of its owner.
struct TargetLineChoiceState {
    bool Enabled = false;
    bool UseSecond = false;
    CommandTarget First;
    CommandTarget Second;
    // The line's colour, as ARGB bits.
    int32_t Colour = 0;
};

class TargetLineChoiceSequence : public FirstPassSequence<TargetLineChoiceSequence> {
    struct Passkey {};

public:
    explicit TargetLineChoiceSequence(const TargetLineChoiceState* owner);
    TargetLineChoiceSequence(Passkey, const TargetLineChoiceState* owner, State state);

    const Common::TargetLineNode& Current() const { return *current_; }

private:
    friend class FirstPassSequence<TargetLineChoiceSequence>;

    // NullReferenceError for a sequence made without an owner.
    void StartPass();
    void ResumePass() noexcept { current_.reset(); }
    bool Advance() const noexcept { return current_.has_value(); }
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<TargetLineChoiceSequence> NewPass() const;

    const TargetLineChoiceState* owner_;
    std::optional<Common::TargetLineNode> current_;
};

} // namespace Veltor::Tesk
