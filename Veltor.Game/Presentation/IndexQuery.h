#pragma once

// A lazy query of the entity index: the items of one bin walk, each turned
// into a result or skipped by the query's step, as they are reached. A
// caller that stops early pays only for what it read. Enumerated as a
// FirstPassSequence: every pass starts afresh, Reset is not supported, and
// a pass fails when the index changes under it.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Veltor {

template <class Walk, class Out>
class IndexQuery final : public FirstPassSequence<IndexQuery<Walk, Out>> {
    using Base = FirstPassSequence<IndexQuery<Walk, Out>>;
    using Item = typename decltype(std::declval<const Walk&>().begin())::value_type;

public:
    // The item's result, or none to skip it.
    using Step = std::function<std::optional<Out>(const Item&)>;

    // No walk: an empty query.
    IndexQuery(std::optional<Walk> walk, Step step)
        : Base(Base::State::Created), walk_(std::move(walk)), step_(std::move(step)) {}
    IndexQuery(std::optional<Walk> walk, Step step, typename Base::State state)
        : Base(state), walk_(std::move(walk)), step_(std::move(step)) {}

    const Out& Current() const { return *current_; }

private:
    friend Base;
    using Iterator = decltype(std::declval<const Walk&>().begin());

    void StartPass() {
        if (walk_) it_.emplace(walk_->begin());
    }
    void ResumePass() { ++*it_; }
    bool Advance() {
        if (!it_) return false;
        for (; !(*it_ == walk_->end()); ++*it_) {
            current_ = step_(**it_);
            if (current_) return true;
        }
        return false;
    }
    void EndPass() noexcept {
        it_.reset();
        current_.reset();
    }
    std::unique_ptr<IndexQuery> NewPass() const {
        return std::make_unique<IndexQuery>(walk_, step_, Base::State::Ready);
    }

    std::optional<Walk> walk_;
    Step step_;
    std::optional<Iterator> it_;
    std::optional<Out> current_;
};

} // namespace Veltor
