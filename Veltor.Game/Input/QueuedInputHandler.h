#pragma once

// The normal input handler of the window. Modifier changes are recorded at
// once (CurrentModifiers); every key, text and pointer event is copied when it
// arrives and queued as an action that hands the copy to the interface root.
// The root sees nothing until whoever drains the queue (the game thread, once
// per frame) runs the actions, and then sees the events in arrival order.

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Support/Threading/MpscQueue.h"

#include <functional>

namespace Veltor {

class WidgetRootInput;

// Deferred actions: pushed from any thread, run by one.
using InputActionQueue = MpscQueue<std::function<void()>>;

class QueuedInputHandler final : public InputSink {
public:
    // The queue and the root must outlive the handler and every action it
    // queued.
    QueuedInputHandler(InputActionQueue& target, WidgetRootInput& root) noexcept : target_(&target), root_(&root) {}

    void OnModifiersChanged(ModifierKeys modifiers) override;
    void OnKeyInput(const KeyboardInput& input) override;
    void OnTextInput(std::string_view text) override;
    void OnMouseInput(const PointerInput& input) override;

private:
    InputActionQueue* target_;
    WidgetRootInput* root_;
};

// Runs the queued actions in order until the queue shows no more.
void RunQueuedInputActions(InputActionQueue& queue);

} // namespace Veltor
