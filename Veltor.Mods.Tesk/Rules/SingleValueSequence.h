#pragma once

// A lazy sequence of one value computed from the object its creator captured
// (a configuration's value, a new facing init from a configuration, the
// palette name behind a component's configuration link). The value is
// computed at the first step of each pass, so a pass sees the object as it
// is then; every pass yields it once. Reset is refused.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Veltor::Tesk {

template <class Captured, class T>
class SingleValueSequence : public FirstPassSequence<SingleValueSequence<Captured, T>> {
    using Base = FirstPassSequence<SingleValueSequence<Captured, T>>;
    using State = typename Base::State;
    struct Passkey {};

public:
    using Compute = std::function<T(const Captured&)>;

    SingleValueSequence(std::shared_ptr<const Captured> captured, Compute compute)
        : SingleValueSequence(Passkey{}, std::move(captured), std::make_shared<const Compute>(std::move(compute)),
                              State::Created) {}
    SingleValueSequence(Passkey, std::shared_ptr<const Captured> captured, std::shared_ptr<const Compute> compute,
                        State state)
        : Base(state), captured_(std::move(captured)), compute_(std::move(compute)) {}

    const T& Current() const { return *current_; }

private:
    friend class FirstPassSequence<SingleValueSequence<Captured, T>>;

    // NullReferenceError without a captured object or a function.
    void StartPass() {
        if (captured_ == nullptr || !*compute_)
            throw NullReferenceError("The single-value sequence has nothing to compute its value from.");
        current_.emplace((*compute_)(*captured_));
    }
    void ResumePass() noexcept { current_.reset(); }
    bool Advance() const noexcept { return current_.has_value(); }
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<SingleValueSequence> NewPass() const {
        return std::make_unique<SingleValueSequence>(Passkey{}, captured_, compute_, State::Ready);
    }

    std::shared_ptr<const Captured> captured_;
    std::shared_ptr<const Compute> compute_;
    std::optional<T> current_;
};

} // namespace Veltor::Tesk
