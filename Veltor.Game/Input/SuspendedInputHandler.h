#pragma once

// The input handler of a suspended window: the frame loop pumps the window
// with it while the window reports itself suspended (see PumpFrameInput).
// Everything is dropped except pointer cancels, which reach the interface
// root at once, so that a drag or press that the suspension cut short does
// not stay pressed.

#include "Veltor.Game/Input/InputSink.h"

namespace Veltor {

class WidgetRootInput;

class SuspendedInputHandler final : public InputSink {
public:
    // The root must outlive the handler.
    explicit SuspendedInputHandler(WidgetRootInput& root) noexcept : root_(&root) {}

    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const PointerInput& input) override;

private:
    WidgetRootInput* root_;
};

} // namespace Veltor
