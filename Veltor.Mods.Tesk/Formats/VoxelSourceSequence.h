#pragma once

// The lazy sequence a voxel model class hands out over a list it was given:
// it yields the list's elements in order, keeping its owner for the caller.
// A pass walks a working copy of the list, taken afresh from the captured
// list whenever a pass starts (the object's own first pass included), so
// nothing one pass consumes is missing from the next. Reset is refused.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Tesk {

template <class Owner, class T>
class VoxelSourceSequence : public FirstPassSequence<VoxelSourceSequence<Owner, T>> {
    using Base = FirstPassSequence<VoxelSourceSequence<Owner, T>>;
    using State = typename Base::State;
    struct Passkey {};

public:
    using Source = std::shared_ptr<const std::vector<T>>;

    VoxelSourceSequence(const Owner* owner, Source source)
        : VoxelSourceSequence(Passkey{}, owner, std::move(source), State::Created) {}
    VoxelSourceSequence(Passkey, const Owner* owner, Source source, State state)
        : Base(state), owner_(owner), source_(std::move(source)) {}

    const Owner* OwnerObject() const noexcept { return owner_; }
    const T& Current() const { return *current_; }

private:
    friend class FirstPassSequence<VoxelSourceSequence<Owner, T>>;

    void StartPass() {
        working_ = source_ != nullptr ? *source_ : std::vector<T>{};
        next_ = 0;
    }
    void ResumePass() noexcept {}
    bool Advance() {
        if (next_ >= working_.size()) return false;
        current_.emplace(std::move(working_[next_++]));
        return true;
    }
    void EndPass() noexcept {
        working_.clear();
        current_.reset();
    }
    std::unique_ptr<VoxelSourceSequence> NewPass() const {
        return std::make_unique<VoxelSourceSequence>(Passkey{}, owner_, source_, State::Ready);
    }

    const Owner* owner_;
    Source source_;
    std::vector<T> working_;
    std::size_t next_ = 0;
    std::optional<T> current_;
};

} // namespace Veltor::Tesk
