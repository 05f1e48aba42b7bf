/*
 * Provides widgets and logic objects that append their calls to a log owned by the test, so one
 * list shows the order of calls across a whole tree. Flags on a probe widget decide its answers to
 * input and focus requests, and callbacks let a test act in the middle of a call. The helpers at
 * the end build probes and pointer events and attach logic.
 */
#pragma once

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {

// One log line per call, shared by every probe of a test.
using CallLog = std::vector<std::string>;

// A widget that writes each call it gets into the log under its name and
// answers input as told.
class ProbeWidget : public WidgetNode {
public:
    // The log is kept by pointer, so it must outlive the widget. The name doubles as the widget's
    // Id.
    ProbeWidget(std::string name, CallLog& log, UiRect bounds = {}) : name_(std::move(name)), log_(&log) {
        Id = name_;
        Bounds = bounds;
    }

    // The function-local static makes the type description run once, on first use.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ProbeWidget>("ProbeWidget").Base<WidgetNode>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool takesMouse = false;
    bool takesKey = false;
    bool takesText = false;
    // Checked before yieldsWithoutLeaving, so a refusal wins when both are set.
    bool refusesToYield = false;       // Yield*Focus returns false and keeps the focus
    bool yieldsWithoutLeaving = false; // Yield*Focus returns true and keeps the focus
    std::optional<std::string> cursor; // what GetCursor names
    std::function<void()> onTick;
    std::function<void()> onInput;
    std::function<void()> onRemoved;

    void Tick() override {
        Log("tick");
        if (onTick) onTick();
    }
    bool HandleMouse(const PointerInput& input) override {
        // Only moves are told apart; the other pointer events are logged as "mouse".
        Log(input.Kind == PointerEventKind::Move ? "move" : "mouse");
        // Runs after the log entry but before the answer is read, so a callback that sets
        // takesMouse changes the result of this same call.
        if (onInput) onInput();
        return takesMouse;
    }
    bool HandleKey(const KeyboardInput&) override {
        Log("key");
        if (onInput) onInput();
        return takesKey;
    }
    bool HandleTextInput(std::string_view text) override {
        Log("text " + std::string(text));
        if (onInput) onInput();
        return takesText;
    }
    // Not logged, unlike the input handlers, so cursor queries leave no trace in the expected
    // order.
    std::optional<std::string> GetCursor(Int2Pair) const override { return cursor; }
    void MouseEntered() override { Log("entered"); }
    void MouseExited() override { Log("exited"); }
    void Removed() override {
        Log("removed");
        // The callback runs before the base class handles the removal, so a test can look at the
        // widget ahead of that work.
        if (onRemoved) onRemoved();
        WidgetNode::Removed();
    }
    void Hidden() override {
        Log("hidden");
        WidgetNode::Hidden();
    }
    bool YieldMouseFocus(const PointerInput& input) override {
        Log("yield mouse");
        // The request is logged even when refused. Both flags return before the base class is
        // reached, and they differ only in the answer.
        if (refusesToYield) return false;
        if (yieldsWithoutLeaving) return true;
        return WidgetNode::YieldMouseFocus(input);
    }
    bool YieldKeyboardFocus() override {
        Log("yield keyboard");
        if (refusesToYield) return false;
        if (yieldsWithoutLeaving) return true;
        return WidgetNode::YieldKeyboardFocus();
    }

private:
    // A widget named "a" that gets the text "hi" adds the line "a text hi".
    void Log(const std::string& what) { log_->push_back(name_ + " " + what); }

    std::string name_;
    CallLog* log_;
};

// A logic object that logs its calls.
class ProbeLogic : public WidgetLogic {
public:
    ProbeLogic(std::string name, CallLog& log) : name_(std::move(name)), log_(&log) {}

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ProbeLogic>("ProbeLogic").Base<WidgetLogic>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // The longer wording keeps this apart from a widget's "tick" when both share a name.
    void Tick() override { Log("logic tick"); }
    void OnWindowClosed() override { Log("closed"); }
    void OnWindowReturned() override { Log("returned"); }

protected:
    void Dispose(bool) override { Log("disposed"); }

private:
    void Log(const std::string& what) { log_->push_back(name_ + " " + what); }

    std::string name_;
    CallLog* log_;
};

inline std::shared_ptr<ProbeWidget> Probe(std::string name, CallLog& log, UiRect bounds = {}) {
    return std::make_shared<ProbeWidget>(std::move(name), log, bounds);
}

// Fields other than the kind and position keep their defaults.
inline PointerInput Pointer(PointerEventKind kind, int32_t x, int32_t y) {
    PointerInput input;
    input.Kind = kind;
    input.Position = {x, y};
    return input;
}

// Gives the widget one probe logic object named after it.
inline void AttachProbeLogic(WidgetNode& widget, std::string name, CallLog& log) {
    // Built with push_back because unique_ptr can't be copied out of an initializer list.
    std::vector<std::unique_ptr<WidgetLogic>> logic;
    logic.push_back(std::make_unique<ProbeLogic>(std::move(name), log));
    widget.SetLogicObjects(std::move(logic));
}

} // namespace Veltor::Testing
