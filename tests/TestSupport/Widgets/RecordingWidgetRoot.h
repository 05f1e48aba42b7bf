/*
 * Each handler appends its event to one shared list and returns true, so mouse, key and text input
 * can be checked as a single sequence.
 */
#pragma once

#include "Veltor.Game/Input/WidgetRootInput.h"

#include <string>
#include <variant>
#include <vector>

namespace Veltor::Testing {

// An interface root that keeps every event it is handed, in order.
class RecordingWidgetRoot final : public WidgetRootInput {
public:
    using Received = std::variant<PointerInput, KeyboardInput, std::string>;

    bool HandleMouseInput(const PointerInput& input) override {
        events.emplace_back(input);
        return true;
    }
    bool HandleKeyInput(const KeyboardInput& input) override {
        events.emplace_back(input);
        return true;
    }
    bool HandleTextInput(std::string_view text) override {
        // The view is copied into a string, so the record outlives the caller's text.
        events.emplace_back(std::string(text));
        return true;
    }

    std::vector<Received> events;
};

} // namespace Veltor::Testing
