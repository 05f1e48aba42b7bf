#pragma once

// The callbacks an action with several steps hands to the operations it
// starts: the finished notices (the step count moves to its last phase; the
// reserved form also frees the reservation), forwarders to the callback the
// action was given, and the retry wrapper that calls the action's own retry
// with a callback made once and then reused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Veltor::Common {

class MultiParameterSteps {
public:
    static constexpr int32_t FinishedPhase = 5;
    using Callback = std::function<void(std::optional<int32_t>)>;

    explicit MultiParameterSteps(Callback given) : given_(std::move(given)) {}
    virtual ~MultiParameterSteps() = default;
    // The retry callback refers to this object.
    MultiParameterSteps(const MultiParameterSteps&) = delete;
    MultiParameterSteps& operator=(const MultiParameterSteps&) = delete;

    int32_t Phase() const noexcept { return phase_; }
    void SetPhase(int32_t phase) noexcept { phase_ = phase; }
    bool ReservationBusy() const noexcept { return reservationBusy_; }
    void SetReservationBusy(bool busy) noexcept { reservationBusy_ = busy; }

    void Finished() noexcept { phase_ = FinishedPhase; }
    void FinishedAndReleased() noexcept {
        phase_ = FinishedPhase;
        reservationBusy_ = false;
    }
    // Nothing when no callback was given.
    void Forward() const {
        if (given_) given_(std::nullopt);
    }
    void Forward(int32_t argument) const {
        if (given_) given_(argument);
    }
    // Calls Retry(argument, callback), where the callback calls
    // RetryWith(argument) again; the callback is made on the first retry
    // and reused after.
    void RetryWith(int32_t argument);
    const Callback* RetryCallback() const noexcept { return retryCallback_.get(); }

protected:
    // The variant's retry; it keeps the callback for when to try again.
    virtual void Retry(int32_t argument, const Callback& callback) = 0;

private:
    Callback given_;
    std::unique_ptr<Callback> retryCallback_;
    int32_t retryArgument_ = 0;
    int32_t phase_ = 0;
    bool reservationBusy_ = false;
};

} // namespace Veltor::Common
