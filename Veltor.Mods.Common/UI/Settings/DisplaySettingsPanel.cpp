#include "Veltor.Mods.Common/UI/Settings/DisplaySettingsPanel.h"

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/UI/ClickableControl.h"
#include "Veltor.Mods.Common/UI/ColourSwatch.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"
#include "Veltor.Mods.Common/UI/TextInputControl.h"
#include "Veltor.Mods.Common/UI/ToggleBoxControl.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <utility>

namespace Veltor::Common {

namespace {

// A window size field's text as an int32: white space around it and a
// leading sign allowed, digits in the invariant form the panel writes; 0
// for anything else.
int32_t ParseWindowSizeText(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return 0;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::optional<DisplayRestartBaseline>& StoredRestartBaseline() {
    static std::optional<DisplayRestartBaseline> baseline;
    return baseline;
}

// The panel's sections as they are now, with a section of defaults each.
struct DisplayResetState {
    GraphicsSettings* Graphics;
    GraphicsSettings GraphicsDefaults;
    PlayerSettings* Player;
    PlayerSettings PlayerDefaults;
    GameSettings* Game;
    GameSettings GameDefaults;

    void Run() const {
        GraphicsSettings& g = *Graphics;
        const GraphicsSettings& d = GraphicsDefaults;
        g.CapFramerate = d.CapFramerate;
        g.MaxFramerate = d.MaxFramerate;
        g.RenderFollowsLogic = d.RenderFollowsLogic;
        g.GlProfile = d.GlProfile;
        g.Mode = d.Mode;
        g.VideoDisplay = d.VideoDisplay;
        g.WindowWidth = d.WindowWidth;
        g.WindowHeight = d.WindowHeight;
        g.CursorDouble = d.CursorDouble;
        g.TextureFilter = d.TextureFilter;
        if (g.UIScale != d.UIScale) {
            const float oldScale = g.UIScale;
            g.UIScale = d.UIScale;
            ApplyUiScaleChange(oldScale, g.UIScale);
        }
        Player->Colour = PlayerDefaults.Colour;
        Player->Name = PlayerDefaults.Name;
        Game->NotificationMask = GameDefaults.NotificationMask;
        Game->Language = GameDefaults.Language;
    }
};

} // namespace

DisplaySettingsPanel::DisplaySettingsPanel(UserSettings& settings, SimulationWorld* world,
                                           ColourChooserService* chooser, Controls controls, std::string loadedLanguage,
                                           std::function<void()> save)
    : settings_(settings), world_(world), chooser_(chooser), controls_(controls),
      loadedLanguage_(std::move(loadedLanguage)), save_(std::move(save)) {}

std::function<bool()> DisplaySettingsPanel::Install(WidgetNode& panel, UserSettings& settings, SimulationWorld* world,
                                                    ColourChooserService* chooser, std::string loadedLanguage,
                                                    std::function<void()> save) {
    Controls controls;
    controls.NameField = &panel.GetByIdOrFail<TextInputControl>(DisplaySettingsIds::NameField);
    controls.WidthField = &panel.GetByIdOrFail<TextInputControl>(DisplaySettingsIds::WidthField);
    controls.HeightField = &panel.GetByIdOrFail<TextInputControl>(DisplaySettingsIds::HeightField);
    controls.ColourButton = &panel.GetByIdOrFail<ClickableControl>(DisplaySettingsIds::ColourButton);
    auto state = std::make_shared<DisplaySettingsPanel>(settings, world, chooser, controls, std::move(loadedLanguage),
                                                        std::move(save));
    RestartBaseline(settings.Graphics);

    TextInputControl& name = *controls.NameField;
    name.SetText(PlayerSettings::SanitizeName(settings.Player.Name));
    name.OnEnterKey = [state](const KeyboardInput& input) { return state->NameEnterKey(input); };
    name.OnEscapeKey = [state](const KeyboardInput& input) { return state->NameEscapeKey(input); };
    // The field holds the state weakly: the state holds the field.
    const std::weak_ptr<DisplaySettingsPanel> weak = state;
    name.OnFocusLost = [weak] {
        if (auto s = weak.lock()) s->NameFocusLost();
    };
    name.IsDisabled = [weak] {
        auto s = weak.lock();
        return s == nullptr || s->ColourDisabled();
    };
    controls.WidthField->SetText(fmt::format("{}", settings.Graphics.WindowWidth));
    controls.HeightField->SetText(fmt::format("{}", settings.Graphics.WindowHeight));

    ClickableControl& colour = *controls.ColourButton;
    colour.IsDisabled = [state] { return state->ColourDisabled(); };
    colour.PressStarted = [state](const PointerInput& input) { state->ColourButtonPressed(input); };
    if (auto* preview = TypeCast<ColourSwatch>(colour.GetById(DisplaySettingsIds::ColourPreview)))
        preview->SetColourSource([state] { return state->ColourPreview(); });

    if (auto* first = panel.GetById<ToggleBoxControl>(DisplaySettingsIds::FirstNotificationToggle))
        state->BindOptionToggle(*first, 1);
    if (auto* second = panel.GetById<ToggleBoxControl>(DisplaySettingsIds::SecondNotificationToggle))
        state->BindOptionToggle(*second, 2);
    return [state] { return state->ApplyCheck(); };
}

bool DisplaySettingsPanel::NameEnterKey(const KeyboardInput& input) {
    (void)input;
    controls_.NameField->YieldKeyboardFocus();
    return true;
}

bool DisplaySettingsPanel::NameEscapeKey(const KeyboardInput& input) {
    (void)input;
    controls_.NameField->SetText(PlayerSettings::SanitizeName(settings_.Player.Name));
    escapePressed_ = true;
    controls_.NameField->YieldKeyboardFocus();
    return true;
}

void DisplaySettingsPanel::NameFocusLost() {
    if (escapePressed_) {
        escapePressed_ = false;
        return;
    }
    const std::string name = PlayerSettings::SanitizeName(controls_.NameField->Text());
    settings_.Player.Name = name;
    controls_.NameField->SetText(name);
}

bool DisplaySettingsPanel::ColourDisabled() const {
    return world_ == nullptr || world_->Kind() != WorldKind::MenuBackground;
}

void DisplaySettingsPanel::ColourButtonPressed(const PointerInput& input) {
    (void)input;
    if (chooser_ == nullptr) return;
    chooser_->Show(*controls_.ColourButton, static_cast<int32_t>(settings_.Player.Colour.Argb), ColourChosenCallback());
}

const std::function<void(int32_t)>& DisplaySettingsPanel::ColourChosenCallback() {
    if (!chooserCallback_) {
        const std::weak_ptr<DisplaySettingsPanel> weak = weak_from_this();
        chooserCallback_ = [weak](int32_t argb) {
            if (auto s = weak.lock()) s->ColourChosen(argb);
        };
    }
    return chooserCallback_;
}

void DisplaySettingsPanel::ColourChosen(int32_t argb) {
    settings_.Player.Colour = ArgbColor(static_cast<uint32_t>(argb));
    save_();
}

ArgbColor DisplaySettingsPanel::ColourPreview() const { return settings_.Player.Colour; }

bool DisplaySettingsPanel::ApplyCheck() {
    GraphicsSettings& g = settings_.Graphics;
    g.WindowWidth = ParseWindowSizeText(controls_.WidthField->Text());
    g.WindowHeight = ParseWindowSizeText(controls_.HeightField->Text());
    controls_.NameField->YieldKeyboardFocus();
    const DisplayRestartBaseline& b = RestartBaseline(g);
    if (g.Mode != b.Mode || g.VideoDisplay != b.VideoDisplay || g.WindowWidth != b.WindowSize.X ||
        g.WindowHeight != b.WindowSize.Y || g.FullscreenWidth != b.FullscreenSize.X ||
        g.FullscreenHeight != b.FullscreenSize.Y || g.GlProfile != b.GlProfile)
        return true;
    return settings_.Game.Language != loadedLanguage_;
}

bool DisplaySettingsPanel::OptionBitSet(int32_t mask) const { return (settings_.Game.NotificationMask & mask) != 0; }

void DisplaySettingsPanel::ToggleOptionBit(int32_t mask) {
    settings_.Game.NotificationMask ^= mask;
    save_();
}

void DisplaySettingsPanel::BindOptionToggle(ToggleBoxControl& toggle, int32_t mask) {
    const std::weak_ptr<DisplaySettingsPanel> weak = weak_from_this();
    toggle.CheckedSource = [weak, mask] {
        auto s = weak.lock();
        return s != nullptr && s->OptionBitSet(mask);
    };
    toggle.SetClickAction([weak, mask] {
        if (auto s = weak.lock()) s->ToggleOptionBit(mask);
    });
}

const DisplayRestartBaseline& DisplaySettingsPanel::RestartBaseline(const GraphicsSettings& graphics) {
    std::optional<DisplayRestartBaseline>& stored = StoredRestartBaseline();
    if (!stored)
        stored = DisplayRestartBaseline{graphics.Mode,
                                        graphics.VideoDisplay,
                                        {graphics.WindowWidth, graphics.WindowHeight},
                                        {graphics.FullscreenWidth, graphics.FullscreenHeight},
                                        graphics.GlProfile};
    return *stored;
}

void DisplaySettingsPanel::ForgetRestartBaselineForTesting() { StoredRestartBaseline().reset(); }

std::function<void()> DisplaySettingsPanel::MakeReset(UserSettings& settings) {
    auto state = std::make_shared<DisplayResetState>(DisplayResetState{
        &settings.Graphics, GraphicsSettings(), &settings.Player, PlayerSettings(), &settings.Game, GameSettings()});
    return [state] { state->Run(); };
}

} // namespace Veltor::Common
