#pragma once

// Work whose text answer a screen waits for: the work runs on a web worker,
// so the game thread never waits for it, and the answer reaches the screen's
// callback on the game thread at the next logic step.

#include <functional>
#include <string>

namespace Veltor {
class WebTaskRunner;
}

namespace Veltor::Common {

using UiTextCallback = std::function<void(const std::string& text)>;

// Runs the work on the runner and queues a call of the callback with its
// text for the next logic step; an empty callback is not called. An error
// raised by the work is logged and never reaches the caller or the
// callback. ArgumentNullError for empty work.
void QueueUiCallback(WebTaskRunner& runner, std::function<std::string()> work, UiTextCallback callback);

} // namespace Veltor::Common
