#pragma once

// One process-wide observer of the steps of reading from the store, for tests that must act
// between two steps. Notify and SetHandler take no lock: the handler is one
// shared reference, read once per notification.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Yarv2 {

enum class ReadStep : int32_t {
    Opened = 0,
    Verified = 1,
    Decoded = 2,
};

class StepHookTwin {
public:
    using Handler = std::function<void(ReadStep)>;

    static StepHookTwin& Instance();

    // An empty handler removes the current one.
    void SetHandler(Handler handler);
    // ArgumentOutOfRangeError for an undefined step, handler or not.
    void Notify(ReadStep step) const;

private:
    StepHookTwin() = default;
    std::atomic<std::shared_ptr<const Handler>> handler_;
};

} // namespace Veltor::Yarv2
