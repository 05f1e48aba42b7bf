#pragma once

// The interaction page of the settings window: how the pointer commands
// (the command style, swapped buttons), scrolls (mode, edge scrolling,
// steps and speeds) and zooms (modifier, speed), the touch button strip's
// size and whether the pointer stays inside the window. It registers its
// tab with the settings window like every page; nothing on it needs a
// restart. The choice lists store their values and save nothing; the
// pointer confinement reaches the platform as soon as it is clicked.
//
// Edits the game section of the current settings:
//
//     on/off choice   LeftButtonCommands      second boolean  SwapMouseButtons
//     mode            MouseScroll (0..3)      flags choice    ZoomModifier (ModifierKeys)
//     hint flag       EdgeScroll              platform flag   LockMouseWindow
//     sliders         ViewportEdgeScrollStep, UIScrollSpeed, ZoomSpeed
//     size            StripSizeChoice, the touch button strip's size (112,
//                     128, 144)
//
// A missing required control is a NullReferenceError; the size button and
// the children of the two hint groups are optional.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GameSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;

class InteractionSettingsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ScrollAreaId = "SETTINGS_SCROLLPANEL";
    static constexpr std::string_view SizeButtonId = "BUTTON_STRIP_SIZE_DROPDOWN";
    static constexpr std::string_view OnOffButtonId = "MOUSE_CONTROL_DROPDOWN";
    static constexpr std::string_view ModeButtonId = "MOUSE_SCROLL_TYPE_DROPDOWN";
    static constexpr std::string_view FlagsButtonId = "ZOOM_MODIFIER_DROPDOWN";
    // Shown while the on/off choice is on, and while it is off.
    static constexpr std::string_view OnDescriptionId = "MOUSE_CONTROL_DESC_CLASSIC";
    static constexpr std::string_view OffDescriptionId = "MOUSE_CONTROL_DESC_MODERN";
    // The children of each description.
    static constexpr std::string_view FirstHintId = "DESC_SELECTION";
    static constexpr std::string_view SecondHintId = "DESC_COMMANDS";
    static constexpr std::string_view NoModifierHintId = "DESC_ZOOM";
    static constexpr std::string_view ModifierHintId = "DESC_ZOOM_MODIFIER";
    static constexpr std::string_view FlagHintId = "DESC_EDGESCROLL";
    // Replaced in the modifier hint's own text by the modifier's name.
    static constexpr std::string_view ModifierPlaceholder = "{modifier}";

    // Check boxes and sliders by field name; the last box is the platform's.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Toggles = {
        {{"EDGESCROLL_CHECKBOX", "EdgeScroll"},
         {"ALTERNATE_MOUSE_CHECKBOX", "SwapMouseButtons"},
         {"LOCKMOUSE_CHECKBOX", "LockMouseWindow"}}};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Sliders = {
        {{"ZOOMSPEED_SLIDER", "ZoomSpeed"},
         {"SCROLLSPEED_SLIDER", "ViewportEdgeScrollStep"},
         {"UI_SCROLLSPEED_SLIDER", "UIScrollSpeed"}}};

    // The captions of the mode list, values 0 .. 3.
    static constexpr std::array<std::string_view, 4> ModeCaptionKeys = {
        "settings-mouse-scroll-disabled", "settings-mouse-scroll-drag", "settings-mouse-scroll-inverted",
        "settings-mouse-scroll-joystick"};
    // What the mode button shows (the mode's own name, not its caption).
    static constexpr std::array<std::string_view, 4> ModeNames = {"Disabled", "Standard", "Inverted", "Joystick"};
    static constexpr std::array<int32_t, 3> SizeTable = {112, 128, 144};

    using RegisterTab = std::function<void(const std::string& key, const std::string& label,
                                           std::function<std::function<bool()>(WidgetNode& page)>,
                                           std::function<std::function<void()>(WidgetNode& page)>)>;

    InteractionSettingsPanel(const RegisterTab& registerTab, const std::string& panelId, const std::string& label);

    static std::unique_ptr<InteractionSettingsPanel> Create(WidgetNode& widget, const RegisterTab& registerTab,
                                                            const std::string& panelId, const std::string& label);

    // Binds the page with the two captions of the on/off choice; the answer
    // is always false.
    static std::function<bool()> Init(WidgetNode& page, const std::string& trueCaption,
                                      const std::string& falseCaption);
    // The defaults of this page, over the current settings.
    static std::function<void()> MakeReset(WidgetNode& page);

    // The size choice normalised (an unlisted size reads as 128).
    static int32_t SizeChoiceOf();
    // Stores the value normalised; the value stored.
    static int32_t SetSizeChoice(int32_t value);
    static std::string_view SizeChoiceCaptionKey(int32_t value);
    static std::vector<int32_t> SizeChoices();
    static void ResetSizeChoice();
    static void BindSizeChoice(WidgetNode& panel);
    static void ShowSizeChoices(ChoiceButtonControl& button);
    static void ShowModeChoices(ChoiceButtonControl& button, GameSettings& game);
    static void ShowFlagsChoices(ChoiceButtonControl& button, GameSettings& game);
    // Confines the pointer to the window while LockMouseWindow is set,
    // frees it otherwise.
    static void ApplyPlatformFlag();
    // The name of a mode; empty past 3.
    static std::string ModeName(int32_t mode);
    // Shared by every page: no restart needed.
    static const std::function<bool()>& NoRestart();

    const std::string& TrueCaption() const noexcept { return trueCaption_; }
    const std::string& FalseCaption() const noexcept { return falseCaption_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string trueCaption_;
    std::string falseCaption_;
};

} // namespace Veltor::Common
