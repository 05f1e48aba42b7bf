#pragma once

// What the game host's advertising step and its lobby share: the status
// lines of the last replies (under their own lock, which readers take too),
// whether the next reply is to be shown, and whether a request is under
// way (the advertising step starts no second one while it is), and whether
// the players were told that the service could not be reached (they are told
// once, and again only after it was reached in between).

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

class AdvertiseStatus {
public:
    std::atomic<bool> ReportReply = false;
    std::atomic<bool> RequestActive = false;
    std::atomic<bool> FailureShown = false;

    void AddLine(std::string line) {
        std::lock_guard guard(lock_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> StatusLines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }
    // The lines so far, in order, leaving none.
    std::vector<std::string> TakeLines() {
        std::lock_guard guard(lock_);
        return std::exchange(lines_, {});
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

} // namespace Veltor
