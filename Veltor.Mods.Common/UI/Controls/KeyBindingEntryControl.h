#pragma once

// The field in which the player assigns a keyboard shortcut: it shows the
// current binding on a state panel; a tap takes the keyboard focus, and the
// next key pressed, with the modifiers held, becomes the binding, after
// which the field asks to give the focus up. Escape never becomes a binding
// but runs EscapePressed. The screen's AcceptCheck decides whether the field
// may give the focus up and picks the text colour. The text blinks while the
// field has the focus (15 ticks shown, 15 hidden). Inside a list that
// scrolls by touch dragging, a press waits for its release, so that a drag
// scrolls the list and focuses nothing.

#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollDragForwarder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class KeyBindingEntryControl : public DisablableWidgetNode {
public:
    static constexpr std::string_view FontMetric = "HotkeyFont";
    static constexpr std::string_view AcceptedColourMetric = "HotkeyColor";
    static constexpr std::string_view DisabledColourMetric = "HotkeyColorDisabled";
    static constexpr std::string_view RejectedColourMetric = "HotkeyColorInvalid";
    static constexpr std::string_view PanelBaseName = "hotkey";
    // The ticks of one blink phase.
    static constexpr int32_t BlinkTicks = 15;
    // Keys that never become a binding on their own (the modifier keys):
    // they go on to other widgets.
    static constexpr std::array<Keycode, 8> IgnoredKeys = {Keycode::LCtrl, Keycode::LShift, Keycode::LAlt,
                                                           Keycode::LGui,  Keycode::RCtrl,  Keycode::RShift,
                                                           Keycode::RAlt,  Keycode::RGui};

    using KeyCallback = std::function<void(const KeyboardInput&)>;
    using ActionCallback = std::function<void()>;
    using CheckCallback = std::function<bool()>;

    KeyBindingEntryControl();
    // Fresh callbacks and binding; the font, the three colours and the text
    // raise come from the source.
    KeyBindingEntryControl(const KeyBindingEntryControl& source);
    ~KeyBindingEntryControl() override;

    KeyCallback EscapePressed;
    // Run every time the field is asked to give up the keyboard.
    ActionCallback FocusLost;
    // Whether the field may give up the keyboard; true picks the accepted
    // colour. The default answers false.
    CheckCallback AcceptCheck;
    std::string FontName;
    KeyChord Binding;
    // Pixels the text sits above the vertical centre.
    int32_t TextRaise = 1;
    int32_t TextInsetLeft = 5;
    int32_t TextInsetRight = 5;
    ArgbColor AcceptedColour;
    ArgbColor DisabledColour;
    ArgbColor RejectedColour;

    bool PressPending() const noexcept { return pressPending_; }
    int32_t BlinkCounter() const noexcept { return blinkCounter_; }
    bool TextVisible() const noexcept { return textVisible_; }

    // Ends the editing whatever the accept check says: reports the focus
    // loss and gives the focus up; true.
    bool EndEditing();
    // Takes the keyboard focus when the event lies inside the field.
    bool FocusIfInside(const PointerInput& input);
    // The text shown for the binding.
    std::string DisplayText() const;

    // WidgetNode.
    bool HandleMouse(const PointerInput& input) override;
    bool HandleKey(const KeyboardInput& input) override;
    bool YieldKeyboardFocus() override;
    bool YieldMouseFocus(const PointerInput& input) override;
    void Tick() override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ReadMetrics();
    void BindDefaults();

    ScrollDragForwarder forwarder_;
    bool pressPending_ = false;
    int32_t blinkCounter_ = BlinkTicks;
    bool textVisible_ = true;
};

} // namespace Veltor::Common
