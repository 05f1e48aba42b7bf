#pragma once

// The callbacks of the display settings panel: the player name field's
// keys and focus, the colour button with its preview, the two notification
// toggles, the apply check the settings window asks when the panel is left
// (does the change need a restart?) and the reset to defaults. They share
// one state object, made when the panel is set up and kept by the
// callbacks it installs.
//
// The panel edits the player, graphics and game sections of the settings;
// the settings window saves them when it is left.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GameSettings;
class GraphicsSettings;
class PlayerSettings;
class SimulationWorld;
class UserSettings;
class WidgetNode;
struct KeyboardInput;
struct PointerInput;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class ColourChooserService;
class TextInputControl;
class ToggleBoxControl;

struct DisplaySettingsIds {
    static constexpr std::string_view NameField = "PLAYERNAME";
    static constexpr std::string_view ColourButton = "PLAYERCOLOR";
    // The colour button's child that shows the colour.
    static constexpr std::string_view ColourPreview = "COLORBLOCK";
    static constexpr std::string_view WidthField = "WINDOW_WIDTH";
    static constexpr std::string_view HeightField = "WINDOW_HEIGHT";
    // The toggles of the notification mask's bits 0 and 1.
    static constexpr std::string_view FirstNotificationToggle = "TEXT_NOTIFICATIONS_CHECKBOX";
    static constexpr std::string_view SecondNotificationToggle = "TRANSIENT_NOTIFICATIONS_CHECKBOX";
};

// What a restart reads: the window and renderer settings as they were when
// first read this run.
struct DisplayRestartBaseline {
    int32_t Mode = 0;
    int32_t VideoDisplay = 0;
    Int2Pair WindowSize;
    Int2Pair FullscreenSize;
    int32_t GlProfile = 0;
};

// Held in shared ownership: the callbacks it hands out hold it weakly.
class DisplaySettingsPanel : public std::enable_shared_from_this<DisplaySettingsPanel> {
public:
    struct Controls {
        TextInputControl* NameField = nullptr;
        TextInputControl* WidthField = nullptr;
        TextInputControl* HeightField = nullptr;
        ClickableControl* ColourButton = nullptr;
    };

    // `save` saves the settings (the colour and the toggles save at once);
    // `loadedLanguage` is the language the panel's texts were loaded for.
    DisplaySettingsPanel(UserSettings& settings, SimulationWorld* world, ColourChooserService* chooser,
                         Controls controls, std::string loadedLanguage, std::function<void()> save);

    // Finds the controls by identifier under the panel (a missing name,
    // width or height field or colour button is the lookup's error),
    // installs the callbacks and returns the apply check.
    static std::function<bool()> Install(WidgetNode& panel, UserSettings& settings, SimulationWorld* world,
                                         ColourChooserService* chooser, std::string loadedLanguage,
                                         std::function<void()> save);

    // The name field.
    bool NameEnterKey(const KeyboardInput& input);
    // Shows the stored name again; nothing typed is kept.
    bool NameEscapeKey(const KeyboardInput& input);
    // Commits the cleaned name unless Escape was pressed.
    void NameFocusLost();
    // The colour button and the name field: disabled unless the shown
    // world is the menu background.
    bool ColourDisabled() const;
    void ColourButtonPressed(const PointerInput& input);
    // Made on first use and kept.
    const std::function<void(int32_t)>& ColourChosenCallback();
    void ColourChosen(int32_t argb);
    ArgbColor ColourPreview() const;
    // Stores the typed window size and commits the name; true when the
    // change needs a restart.
    bool ApplyCheck();
    // The notification mask's bit (mask 1 or 2), and flipping it (saved).
    bool OptionBitSet(int32_t mask) const;
    void ToggleOptionBit(int32_t mask);
    void BindOptionToggle(ToggleBoxControl& toggle, int32_t mask);

    bool EscapePressed() const noexcept { return escapePressed_; }

    // The baseline, read from the graphics section the first time it is
    // asked for and kept for the run.
    static const DisplayRestartBaseline& RestartBaseline(const GraphicsSettings& graphics);
    static void ForgetRestartBaselineForTesting();

    // The reset of the panel's fields to their defaults (not saved): made
    // over the sections as they are when this is called.
    static std::function<void()> MakeReset(UserSettings& settings);

private:
    UserSettings& settings_;
    SimulationWorld* world_;
    ColourChooserService* chooser_;
    Controls controls_;
    std::string loadedLanguage_;
    std::function<void()> save_;
    std::function<void(int32_t)> chooserCallback_;
    bool escapePressed_ = false;
};

} // namespace Veltor::Common
