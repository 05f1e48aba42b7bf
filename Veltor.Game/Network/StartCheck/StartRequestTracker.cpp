/*
 * Follows one start request at a time, from its number through to the answer. NewRequest replaces
 * the pending request and drops the old answer; TryAccept swaps the pending request for a matching
 * report. The other methods withdraw either part and return whether anything changed. None of them
 * touches the counter, so withdrawn numbers are not handed out again unless SetCounter moves it
 * back.
 */
#include "Veltor.Game/Network/StartCheck/StartRequestTracker.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

void StartRequestTracker::SetCounter(int64_t value) {
    if (value < 0)
        throw ArgumentOutOfRangeError("value", fmt::format("The request counter cannot be set to {}.", value));
    counter_ = value;
}

RequestKey StartRequestTracker::NewRequest(std::string_view name) {
    if (counter_ == std::numeric_limits<int64_t>::max())
        throw InvalidOperationError("The start request numbers are used up.");
    // Built before any member changes, so a refused name leaves the tracker as it was.
    RequestKey key(std::string(name), counter_ + 1);
    counter_ = key.Number();
    pendingName_ = key.Name();
    pendingNumber_ = key.Number();
    pending_ = true;
    answer_.reset();
    return key;
}

bool StartRequestTracker::TryAccept(const std::optional<StartCheckReport>& report, std::string_view name) {
    // Number and name must both match, so a late answer to a replaced request is refused.
    if (!pending_ || !report || report->Number() != pendingNumber_ || !pendingName_ ||
        report->Text() != *pendingName_ || report->Text() != name)
        return false;
    ClearPending();
    answer_ = report;
    return true;
}

bool StartRequestTracker::CancelNumber(int64_t number) {
    if (!pending_ || pendingNumber_ != number) return false;
    ClearPending();
    return true;
}

bool StartRequestTracker::ClearAnswerOf(int32_t clientIndex) {
    // An index of -1 matches an answer that names no client.
    if (!answer_ || answer_->ClientIndex() != clientIndex) return false;
    answer_.reset();
    return true;
}

bool StartRequestTracker::ClearExcept(std::string_view name) {
    // The answer goes whatever its name; only the pending request is spared by a matching one.
    bool changed = answer_.has_value();
    answer_.reset();
    if (pending_ && pendingName_ != name) {
        ClearPending();
        changed = true;
    }
    return changed;
}

bool StartRequestTracker::Reset() {
    if (!pending_ && !answer_) return false;
    ClearPending();
    answer_.reset();
    return true;
}

void StartRequestTracker::ClearPending() noexcept {
    pending_ = false;
    pendingNumber_ = 0;
    pendingName_.reset();
}

} // namespace Veltor
