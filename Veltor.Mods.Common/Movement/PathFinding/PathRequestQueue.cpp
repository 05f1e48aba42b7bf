/*
 * Meters path searches by the work they report: Serve resets the tick's counters through Begin and
 * drains the queue, and Request calls it first so that a new search cannot overtake older ones.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathRequestQueue.h"

#include <climits>

namespace Veltor::Common {

void PathRequestQueue::Begin(int32_t tick) {
    if (tick == tick_) return;
    tick_ = tick;
    spent_ = 0;
    ranThisTick_ = false;
}

void PathRequestQueue::Run(Search& search) {
    // The ticket's function is emptied before the work starts, because IsServed reads an empty
    // function as served.
    const Search run = std::move(search);
    search = nullptr;
    // Every request costs something, so that searches that end at once
    // (or fail) cannot fill a tick without end.
    const int64_t work = run();
    spent_ += work > 0 ? work : 1;
    ranThisTick_ = true;
}

void PathRequestQueue::Serve(int32_t tick) {
    Begin(tick);
    while (!waiting_.empty() && (spent_ < budget_ || !ranThisTick_)) {
        // The queue holds weak pointers, so a ticket the requester let go locks to null and costs
        // nothing.
        const std::shared_ptr<Ticket> ticket = waiting_.front().lock();
        waiting_.pop_front();
        if (ticket != nullptr && !ticket->IsServed()) Run(ticket->search_);
    }
}

std::shared_ptr<PathRequestQueue::Ticket> PathRequestQueue::Request(int32_t tick, Search search) {
    Serve(tick);
    if (waiting_.empty() && (spent_ < budget_ || !ranThisTick_)) {
        Run(search);
        return nullptr;
    }
    auto ticket = std::make_shared<Ticket>(std::move(search));
    waiting_.push_back(ticket);
    return ticket;
}

} // namespace Veltor::Common
