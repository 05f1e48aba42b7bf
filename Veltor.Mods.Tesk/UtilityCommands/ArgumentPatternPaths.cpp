/*
 * Chains the path sequences of several arguments into one, opening each pattern only when the one
 * before it is used up. Advance leaves the nested iterator on the path it reports; ResumePass is
 * what steps past it.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/ArgumentPatternPaths.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Tesk {

ArgumentPatternPaths::ArgumentPatternPaths(std::vector<std::string> arguments, int32_t start)
    : FirstPassSequence(State::Created), arguments_(std::move(arguments)), start_(0) {
    // Checked before the cast, which would turn -1 into a huge index and so into a silently empty
    // sequence.
    if (start < 0) throw ArgumentOutOfRangeError("start", fmt::format("The start index {} is negative.", start));
    start_ = static_cast<std::size_t>(start);
}

ArgumentPatternPaths::ArgumentPatternPaths(Passkey, std::vector<std::string> arguments, std::size_t start, State state)
    : FirstPassSequence(state), arguments_(std::move(arguments)), start_(start) {}

std::unique_ptr<ArgumentPatternPaths> ArgumentPatternPaths::NewPass() const {
    return std::make_unique<ArgumentPatternPaths>(Passkey{}, arguments_, start_, State::Ready);
}

bool ArgumentPatternPaths::Advance() {
    while (true) {
        if (innerIterator_.has_value() && !(*innerIterator_ == EnumeratorSentinel{})) {
            current_ = **innerIterator_;
            return true;
        }
        // The iterator goes before the sequence it reads. The loop then tries the next argument,
        // so a pattern without matches is skipped rather than ending the pass.
        innerIterator_.reset();
        inner_.reset();
        if (next_ >= arguments_.size()) return false;
        inner_.emplace(arguments_[next_++]);
        innerIterator_.emplace(inner_->begin());
    }
}

void ArgumentPatternPaths::EndPass() noexcept {
    innerIterator_.reset();
    inner_.reset();
}

} // namespace Veltor::Tesk
