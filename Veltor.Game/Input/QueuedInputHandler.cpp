#include "Veltor.Game/Input/QueuedInputHandler.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Input/WidgetRootInput.h"

#include <string>

namespace Veltor {

void QueuedInputHandler::OnModifiersChanged(ModifierKeys modifiers) { SetCurrentModifiers(modifiers); }

void QueuedInputHandler::OnKeyInput(const KeyboardInput& input) {
    target_->Push([root = root_, input] { root->HandleKeyInput(input); });
}

void QueuedInputHandler::OnTextInput(std::string_view text) {
    target_->Push([root = root_, text = std::string(text)] { root->HandleTextInput(text); });
}

void QueuedInputHandler::OnMouseInput(const PointerInput& input) {
    target_->Push([root = root_, input] { root->HandleMouseInput(input); });
}

void RunQueuedInputActions(InputActionQueue& queue) {
    std::function<void()> action;
    while (queue.TryPop(action)) action();
}

} // namespace Veltor
