#pragma once

// Spreads the first path searches of the world's movers over ticks. Each
// tick may spend a budget of search work (cells and nodes expanded, so that
// every peer serves the same requests in the same tick whatever its clock
// says); a request runs at once while the tick has budget left and nothing
// older waits, and otherwise queues behind the older ones. The queue is
// served oldest first by the first request or poll of each later tick, and
// a search that has begun always runs to its end, so the last search of a
// tick may overspend it. A request whose ticket is dropped is withdrawn.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace Veltor::Common {

class PathRequestQueue {
public:
    // Runs the searches of one request and says how much work they did.
    using Search = std::function<int64_t()>;

    // What the requester keeps while it waits.
    class Ticket {
    public:
        explicit Ticket(Search search) : search_(std::move(search)) {}
        bool IsServed() const noexcept { return !search_; }

    private:
        friend class PathRequestQueue;
        Search search_;
    };

    static constexpr int64_t DefaultBudget = 10000;

    explicit PathRequestQueue(int64_t budgetPerTick = DefaultBudget) : budget_(budgetPerTick) {}

    // Runs search now when it may (and answers null), else queues it and
    // answers its ticket.
    std::shared_ptr<Ticket> Request(int32_t tick, Search search);
    // Serves the waiting requests that the tick's budget allows.
    void Serve(int32_t tick);

    int64_t BudgetPerTick() const noexcept { return budget_; }
    // Zero or less serves one request a tick.
    void SetBudgetPerTick(int64_t budget) noexcept { budget_ = budget; }
    // Requests queued and not yet served or withdrawn (withdrawn ones are
    // counted until the queue reaches them).
    std::size_t Waiting() const noexcept { return waiting_.size(); }
    // Work spent in the current tick.
    int64_t Spent() const noexcept { return spent_; }

private:
    void Begin(int32_t tick);
    void Run(Search& search);

    int64_t budget_;
    int32_t tick_ = INT32_MIN;
    int64_t spent_ = 0;
    bool ranThisTick_ = false;
    std::deque<std::weak_ptr<Ticket>> waiting_;
};

} // namespace Veltor::Common
