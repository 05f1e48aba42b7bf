#pragma once

// The callbacks of the display settings panel: the player name field's
// keys and focus, the colour button with its preview, the two notification
// toggles, the apply check the settings window asks when the panel is left
// (does the change need a restart?) and the reset to defaults. They share
// one state object, made when the panel is set up and kept by the
// callbacks it installs.
//
// The panel edits the player, graphics and game sections of the settings;
// the settings window saves them when it is left. As a page of the
// settings window (DisplaySettingsPanel::Page, "DisplaySettingsPanel" to
// the content) it also binds the window mode, display, renderer, language,
// order line, status bar, size level and scale buttons, the frame-rate
// cap, the graphics and game check boxes and the restart hint.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GameSettings;
class GraphicsSettings;
class LayoutContent;
class PlayerSettings;
class SimulationWorld;
class UserSettings;
class WidgetNode;
class WorldRenderer;
struct KeyboardInput;
struct PointerInput;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class ColourChooserService;
class MinimumWindowSize;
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

    // The page's further controls.
    static constexpr std::string_view ScrollArea = "SETTINGS_SCROLLPANEL";
    static constexpr std::string_view ModeButton = "MODE_DROPDOWN";
    static constexpr std::string_view DisplayButton = "DISPLAY_SELECTION_DROPDOWN";
    static constexpr std::string_view RendererButton = "GL_PROFILE_DROPDOWN";
    static constexpr std::string_view LanguageButton = "LANGUAGE_DROPDOWN";
    static constexpr std::string_view OrderLinesButton = "TARGET_LINES_DROPDOWN";
    static constexpr std::string_view StatusBarsButton = "STATUS_BAR_DROPDOWN";
    static constexpr std::string_view SizeLevelButton = "UI_SIZE_DROPDOWN";
    static constexpr std::string_view ScaleButton = "UI_SCALE_DROPDOWN";
    // Shown outside the windowed mode, and in it.
    static constexpr std::string_view FullscreenOnly = "DISPLAY_SELECTION";
    static constexpr std::string_view WindowOnly = "WINDOW_RESOLUTION";
    static constexpr std::string_view RestartHint = "RESTART_REQUIRED_DESC";
    static constexpr std::string_view FrameRateSlider = "FRAME_LIMIT_SLIDER";
    // Graphics check boxes by field name; the first passes its flag to the
    // renderer at once, the second is the frame-rate cap, the third the
    // rendering that follows the logic.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> GraphicsToggles = {
        {{"VSYNC_CHECKBOX", "VSync"},
         {"FRAME_LIMIT_CHECKBOX", "CapFramerate"},
         {"FRAME_LIMIT_GAMESPEED_CHECKBOX", "RenderFollowsLogic"},
         {"CURSORDOUBLE_CHECKBOX", "CursorDouble"}}};
    static constexpr std::string_view FrameRateEntry = "MaxFramerate";
    // The game check boxes: the relationship colours (applied to the shown
    // world), an optional one and one more.
    static constexpr std::pair<std::string_view, std::string_view> RelationColoursToggle = {
        "PLAYER_STANCE_COLORS_CHECKBOX", "UseRelationshipColours"};
    static constexpr std::pair<std::string_view, std::string_view> OptionalGameToggle = {"PAUSE_SHELLMAP_CHECKBOX",
                                                                                         "FreezeMenuBackground"};
    static constexpr std::pair<std::string_view, std::string_view> GameToggle = {"HIDE_REPLAY_CHAT_CHECKBOX",
                                                                                 "HideReplayChat"};
};

// The page's texts.
struct DisplaySettingsTexts {
    static constexpr std::string_view Windowed = "settings-window-mode-windowed";
    static constexpr std::string_view Fullscreen = "settings-window-mode-fullscreen";
    static constexpr std::string_view Borderless = "settings-window-mode-borderless";
    static constexpr std::string_view OrderLinesNever = "settings-order-lines-never";
    static constexpr std::string_view OrderLinesForced = "settings-order-lines-forced";
    static constexpr std::string_view OrderLinesRecent = "settings-order-lines-recent";
    static constexpr std::string_view StatusBarsAll = "settings-status-bars-all";
    static constexpr std::string_view StatusBarsDamaged = "settings-status-bars-damaged";
    static constexpr std::string_view StatusBarsNone = "settings-status-bars-none";
    // With the display's number (from 1) as "number".
    static constexpr std::string_view DisplayCaption = "settings-display-number";
    // With the frame rate as "fps".
    static constexpr std::string_view FrameRateCaption = "settings-frame-limit";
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
    // The same, giving the state the callbacks share.
    static std::shared_ptr<DisplaySettingsPanel> InstallState(WidgetNode& panel, UserSettings& settings,
                                                              SimulationWorld* world, ColourChooserService* chooser,
                                                              std::string loadedLanguage, std::function<void()> save);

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
    // Stores the typed window size (a text that is no positive whole number
    // keeps the stored one) and gives the window that size at once where
    // the platform can; true when the window was resized. Not saved here.
    bool ApplyWindowSize();
    // Applies the typed window size and commits the name; true when a
    // change needs a restart (a size counts only when the window could not
    // take it).
    bool ApplyCheck();
    // The restart hint: a restart is pending for the window mode, display,
    // renderer or language, or, in the windowed mode, for a size the
    // window could not take.
    bool RestartHintShown() const;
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

    // Whether the language chosen needs a restart: its normalised code is
    // not the one the texts were loaded for.
    static bool LanguageNeedsRestart(std::string_view loadedLanguage, std::string_view code);
    // The captions the page keeps from its construction.
    struct Captions {
        std::string Fullscreen;
        std::string Borderless;
        std::string OrderLinesForced;
        std::string OrderLinesRecent;
        std::string StatusBarsAll;
        std::string StatusBarsDamaged;
        std::string StatusBarsNone;
        static Captions Localized();
    };
    // What the page needs besides the settings.
    struct PageServices {
        const LayoutContent* Content = nullptr;
        // The smallest window and the size levels; the defaults when null.
        const MinimumWindowSize* Limits = nullptr;
        SimulationWorld* World = nullptr;
        ColourChooserService* Chooser = nullptr;
        // The normalised language the texts were loaded for.
        std::string LoadedLanguage;
        Captions Texts;
        // The relationship colours applied to the shown world.
        std::function<void()> ApplyRelationColours;
        std::function<void()> Save;
    };
    // Install, and the page's further controls bound; the restart check.
    static std::function<bool()> InstallPage(WidgetNode& page, UserSettings& settings, const PageServices& services);

    // The logic the settings window makes for the page: registers the tab
    // with InstallPage and MakeReset over the current settings.
    class Page;

private:
    UserSettings& settings_;
    SimulationWorld* world_;
    ColourChooserService* chooser_;
    Controls controls_;
    std::string loadedLanguage_;
    std::function<void()> save_;
    std::function<void(int32_t)> chooserCallback_;
    bool escapePressed_ = false;
    // A stored window size other than the start's that the window lacks.
    bool sizePending_ = false;
    // The size texts as last written into the fields.
    std::string writtenWidth_;
    std::string writtenHeight_;
};

class DisplaySettingsPanel::Page final : public WidgetLogic {
public:
    using RegisterTab = std::function<void(const std::string& key, const std::string& label,
                                           std::function<std::function<bool()>(WidgetNode& page)>,
                                           std::function<std::function<void()>(WidgetNode& page)>)>;

    // The page's callbacks hold the services; they must outlive the page.
    Page(const RegisterTab& registerTab, const std::string& panelId, const std::string& label,
         std::shared_ptr<const PageServices> services);
    ~Page() override;

    // The colour chooser of the world's colour rules, the relationship
    // colours through the world's renderer.
    static std::unique_ptr<Page> Create(WidgetNode& widget, const RegisterTab& registerTab, const std::string& panelId,
                                        const std::string& label, LayoutContent& content, SimulationWorld& world,
                                        WorldRenderer& renderer);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const PageServices> services_;
    std::unique_ptr<ColourChooserService> ownChooser_;
};

} // namespace Veltor::Common
