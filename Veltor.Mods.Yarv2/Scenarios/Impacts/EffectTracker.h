#pragma once

// The effects a detonation produced, followed from seen to drawn at the
// target to gone: a case passes only when every effect the recorder reported
// was drawn there and has left the world. Ids below 1 are never kept.

#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class EffectTracker {
public:
    using IdSet = std::set<int64_t>;

    // ArgumentOutOfRangeError ("expectedCount") for a negative count.
    explicit EffectTracker(int32_t expectedCount);

    int32_t ExpectedCount() const noexcept { return expectedCount_; }
    const IdSet& SeenIds() const noexcept { return seenIds_; }
    const IdSet& RenderedIds() const noexcept { return renderedIds_; }
    const IdSet& GoneIds() const noexcept { return goneIds_; }
    IdSet& SeenIds() noexcept { return seenIds_; }
    IdSet& RenderedIds() noexcept { return renderedIds_; }
    IdSet& GoneIds() noexcept { return goneIds_; }
    int32_t SeenCount() const noexcept { return static_cast<int32_t>(seenIds_.size()); }
    int32_t RenderedCount() const noexcept { return static_cast<int32_t>(renderedIds_.size()); }
    int32_t GoneCount() const noexcept { return static_cast<int32_t>(goneIds_.size()); }

    void AddSeen(int64_t id) { AddTo(seenIds_, id); }
    void AddRendered(int64_t id) { AddTo(renderedIds_, id); }
    void AddGone(int64_t id) { AddTo(goneIds_, id); }
    void AddSeenRange(std::span<const int64_t> ids) { AddRangeTo(seenIds_, ids); }
    void AddRenderedRange(std::span<const int64_t> ids) { AddRangeTo(renderedIds_, ids); }
    void AddGoneRange(std::span<const int64_t> ids) { AddRangeTo(goneIds_, ids); }

    static void AddTo(IdSet& set, int64_t id);
    static void AddRangeTo(IdSet& set, std::span<const int64_t> ids);

    // Seen holds the expected number, and rendered and gone hold the same
    // ids; the message names the first set that does not (empty on a pass).
    bool Check(std::string& message) const;

private:
    IdSet seenIds_;
    IdSet renderedIds_;
    IdSet goneIds_;
    int32_t expectedCount_;
};

} // namespace Veltor::Yarv2
