#pragma once

// The options one rules configuration offers the lobby, built lazily: each
// enumeration builds its own records when it is first advanced, so two
// enumerations give equal but separate records. An enumeration cannot be
// reset; start a new one instead.

#include "Veltor.Game/Session/MatchOptionDescriptor.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor {

class MatchOptionSequence {
public:
    using Records = std::vector<std::unique_ptr<MatchOptionDescriptor>>;
    using Builder = std::function<Records()>;

    class Enumerator {
    public:
        explicit Enumerator(Builder builder) : builder_(std::move(builder)) {}
        // Builds the records on the first call; false past the last one.
        bool MoveNext();
        // InvalidOperationError before the first MoveNext or past the end.
        const MatchOptionDescriptor& Current() const;
        // Takes the current record out of the enumeration (same errors).
        std::unique_ptr<MatchOptionDescriptor> TakeCurrent();
        // NotSupportedError always.
        [[noreturn]] void Reset();

    private:
        Builder builder_;
        Records records_;
        bool built_ = false;
        std::size_t position_ = 0;
    };

    // No records.
    MatchOptionSequence() = default;
    explicit MatchOptionSequence(Builder builder) : builder_(std::move(builder)) {}

    Enumerator Enumerate() const { return Enumerator(builder_); }
    // A fresh enumeration taken to its end.
    Records ToVector() const;

private:
    Builder builder_;
};

} // namespace Veltor
