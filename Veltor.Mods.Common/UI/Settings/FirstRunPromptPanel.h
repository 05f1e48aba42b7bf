#pragma once

// The window shown until the player has completed it once: the player's
// name and colour, the command style with a preview of each, the window
// mode, the interface scale and two further options. Its continue button
// records that the prompt was completed, saves the settings, closes the
// window and runs the opener's completion.
//
// The panel edits the player, game (options) and graphics (display)
// sections of the current settings. The name is stored when its field
// loses focus and saved with the settings on continue or on a colour
// change; the choice lists store their own values. Name, colour and scale
// can be changed only over the menu background world. A missing control
// is a NullReferenceError; the preview hints are optional.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class LayoutContent;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ColourChooserService;
class MinimumWindowSize;
class PlayerNameService;

class FirstRunPromptPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view CompleteArgument = "onComplete";

    static constexpr std::string_view NameFieldId = "PLAYERNAME";
    static constexpr std::string_view ColourButtonId = "PLAYERCOLOR";
    static constexpr std::string_view ColourSwatchId = "COLORBLOCK";
    static constexpr std::string_view ModeButtonId = "MOUSE_CONTROL_DROPDOWN";
    static constexpr std::string_view FirstPreviewId = "CLASSIC_MOUSE_PREVIEW";
    static constexpr std::string_view SecondPreviewId = "MODERN_MOUSE_PREVIEW";
    // The children of each preview.
    static constexpr std::string_view FirstHintId = "DESC_SELECTION";
    static constexpr std::string_view SecondHintId = "DESC_COMMANDS";
    static constexpr std::string_view ScrollOffHintId = "DESC_SCROLL_OFF";
    static constexpr std::string_view ScrollValueId = "DESC_SCROLL_VALUE";
    static constexpr std::string_view EdgeHintId = "DESC_EDGESCROLL";
    // Replaced in the value label's own text by the scroll mode's number.
    static constexpr std::string_view ScrollValuePlaceholder = "{value}";
    static constexpr std::string_view OptionsToggleId = "EDGESCROLL_CHECKBOX";
    static constexpr std::string_view OptionsToggleEntry = "EdgeScroll";
    static constexpr std::string_view WindowModeButtonId = "MODE_DROPDOWN";
    static constexpr std::string_view ScaleButtonId = "UI_SCALE_DROPDOWN";
    static constexpr std::string_view DisplayToggleId = "CURSORDOUBLE_CHECKBOX";
    static constexpr std::string_view DisplayToggleEntry = "CursorDouble";
    static constexpr std::string_view ContinueButtonId = "CONTINUE_BUTTON";
    static constexpr std::string_view ScrollAreaId = "SETTINGS_SCROLLPANEL";
    // A screen smaller than this many times the content's smallest window
    // keeps the scale as it is.
    static constexpr float ScaleLockFactor = 1.25f;

    // `world` is the shown world (null: none); `chooser` opens the colour
    // chooser (null: the button does nothing); `names` offers the
    // platform's name for the player (null: the stored name stays).
    FirstRunPromptPanel(WidgetNode& widget, const LayoutContent& content, SimulationWorld* world,
                        std::function<void()> onComplete, ColourChooserService* chooser, PlayerNameService* names);
    ~FirstRunPromptPanel() override;
    FirstRunPromptPanel(const FirstRunPromptPanel&) = delete;
    FirstRunPromptPanel& operator=(const FirstRunPromptPanel&) = delete;

    // The colour chooser of the world's colour rules, the platform's name
    // service for the content.
    static std::unique_ptr<FirstRunPromptPanel> Create(WidgetNode& widget, LayoutContent& content,
                                                       SimulationWorld& world, const std::function<void()>& onComplete);

    // The current settings' PromptVersion is below 1.
    static bool ShouldShow();
    // Whether the scale stays as it is on a screen of that size.
    static bool ScaleLocked(float scale, Int2Pair screen, const MinimumWindowSize& minimum);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<ColourChooserService> ownChooser_;
};

} // namespace Veltor::Common
