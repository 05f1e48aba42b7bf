#pragma once

// The start requests of one lobby participant: hands out numbered request
// keys and accepts the report that answers the pending one. Belongs to one
// thread (the game thread).

#include "Veltor.Game/Network/StartCheck/RequestKey.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class StartRequestTracker {
public:
    const std::optional<std::string>& PendingName() const noexcept { return pendingName_; }
    // The report accepted for the last request.
    const std::optional<StartCheckReport>& Answer() const noexcept { return answer_; }
    // The last number handed out.
    int64_t Counter() const noexcept { return counter_; }
    // ArgumentOutOfRangeError below 0.
    void SetCounter(int64_t value);
    bool Pending() const noexcept { return pending_; }
    int64_t PendingNumber() const noexcept { return pendingNumber_; }

    // A key numbered one above the counter, which becomes the pending
    // request (the answer is dropped). InvalidOperationError when the counter
    // is at its maximum; the key's own errors for a bad name.
    RequestKey NewRequest(std::string_view name);
    // Accepts the report when it answers the pending request: its number and
    // its text equal the pending ones and the text equals name (ordinal).
    bool TryAccept(const std::optional<StartCheckReport>& report, std::string_view name);
    // Clears the pending request when it has that number.
    bool CancelNumber(int64_t number);
    // Drops the answer when it names that client.
    bool ClearAnswerOf(int32_t clientIndex);
    // Drops the answer, and the pending request when it has another name.
    bool ClearExcept(std::string_view name);
    // Clears the pending request and the answer; false when there was none.
    bool Reset();
    void ClearPending() noexcept;

private:
    std::optional<std::string> pendingName_;
    std::optional<StartCheckReport> answer_;
    int64_t counter_ = 0;
    bool pending_ = false;
    int64_t pendingNumber_ = 0;
};

} // namespace Veltor
