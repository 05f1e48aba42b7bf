#pragma once

// One process-wide observer of the steps of writing to the store, for tests that must act
// between two steps. Notify and SetHandler take no lock: the handler is one
// shared reference, read once per notification.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Yarv2 {

enum class StoreStep : int32_t {
    Planned = 0,
    Written = 1,
    Flushed = 2,
    Renamed = 3,
    Committed = 4,
};

class StepHook {
public:
    using Handler = std::function<void(StoreStep)>;

    static StepHook& Instance();

    // An empty handler removes the current one.
    void SetHandler(Handler handler);
    // ArgumentOutOfRangeError for an undefined step, handler or not.
    void Notify(StoreStep step) const;

private:
    StepHook() = default;
    std::atomic<std::shared_ptr<const Handler>> handler_;
};

} // namespace Veltor::Yarv2
