/*
 * Binds the display tab to the graphics, player and game settings, applies at once what the
 * running program can take, and works out whether the rest needs a restart. Page registers the tab
 * together with a set of services; InstallPage then wires the toggles and drop-downs and leaves
 * the name, colour, size fields and notification toggles to InstallState. The state object made
 * there is shared by the widget handlers and the returned check. Restart decisions compare the
 * settings with one baseline for the whole process, which has to be taken before the first edit.
 */
#include "Veltor.Mods.Common/UI/Settings/DisplaySettingsPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/LanguageResolution.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPicker.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/FirstRunPromptPanel.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsPlatform.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourSwatch.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <type_traits>
#include <utility>

namespace Veltor::Common {

// The tab callback is passed on unchanged from the settings window, so the build stops if the two
// types differ.
static_assert(std::is_same_v<DisplaySettingsPanel::Page::RegisterTab, SettingsPanelLogic::RegisterTab>);

namespace {

// A window size field's text as a size: white space around it and a
// leading plus allowed, digits in the invariant form the panel writes.
// Nothing for anything else, and for a size below 1 (a window cannot be
// opened that small; the stored size stays).
std::optional<int32_t> ParseWindowSizeText(std::string_view text) {
    // The characters are compared directly, so the result does not depend on the locale as
    // std::isspace would.
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so one is removed here. A second sign is
    // refused: "+800" gives 800, while "++800", "+-800" and "-800" give nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too:
    // "800px" reads as 800 but stops before the p and is refused. A number too large for int32_t
    // is reported as an error, and "0" fails the lower limit.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::string_view TrimNameSpace(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // The result is a view into the caller's text and lasts no longer than that text. Input made
    // up of white space comes back empty, which NameFocusLost treats as nothing typed.
    return text;
}

std::optional<DisplayRestartBaseline>& StoredRestartBaseline() {
    // The static is created on first use and lasts until the process ends, so the baseline
    // outlives any single panel and is shared by all of them.
    static std::optional<DisplayRestartBaseline> baseline;
    return baseline;
}

// The panel's sections as they are now, with a section of defaults each.
struct DisplayResetState {
    // The pointers lead to the live sections, so the settings must outlive the reset function; the
    // defaults are values owned by this object.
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
        // An unchanged scale is skipped because a change has to be passed on to the interface. The
        // old value is saved before it is overwritten, since ApplyUiScaleChange takes both: with a
        // default of 1 and a current scale of 1.5 it receives 1.5 and 1.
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

// The settings, world, chooser and controls are held without ownership and must outlive the panel.
// World and chooser may be null, but the save function is called unchecked and must not be empty.
DisplaySettingsPanel::DisplaySettingsPanel(UserSettings& settings, SimulationWorld* world,
                                           ColourChooserService* chooser, Controls controls, std::string loadedLanguage,
                                           std::function<void()> save)
    : settings_(settings), world_(world), chooser_(chooser), controls_(controls),
      loadedLanguage_(std::move(loadedLanguage)), save_(std::move(save)) {}

std::function<bool()> DisplaySettingsPanel::Install(WidgetNode& panel, UserSettings& settings, SimulationWorld* world,
                                                    ColourChooserService* chooser, std::string loadedLanguage,
                                                    std::function<void()> save) {
    std::shared_ptr<DisplaySettingsPanel> state =
        InstallState(panel, settings, world, chooser, std::move(loadedLanguage), std::move(save));
    // The returned function holds the state, so the state lives at least as long as the caller
    // keeps the check.
    return [state] { return state->ApplyCheck(); };
}

std::shared_ptr<DisplaySettingsPanel> DisplaySettingsPanel::InstallState(WidgetNode& panel, UserSettings& settings,
                                                                         SimulationWorld* world,
                                                                         ColourChooserService* chooser,
                                                                         std::string loadedLanguage,
                                                                         std::function<void()> save) {
    // The four required controls are looked up before this method attaches a handler, so a page
    // lacking one fails before it is half wired here.
    Controls controls;
    controls.NameField = &panel.GetByIdOrFail<TextInputControl>(DisplaySettingsIds::NameField);
    controls.WidthField = &panel.GetByIdOrFail<TextInputControl>(DisplaySettingsIds::WidthField);
    controls.HeightField = &panel.GetByIdOrFail<TextInputControl>(DisplaySettingsIds::HeightField);
    controls.ColourButton = &panel.GetByIdOrFail<ClickableControl>(DisplaySettingsIds::ColourButton);
    // The object must be owned by a shared pointer, because BindOptionToggle and
    // ColourChosenCallback call weak_from_this.
    auto state = std::make_shared<DisplaySettingsPanel>(settings, world, chooser, controls, std::move(loadedLanguage),
                                                        std::move(save));
    // Called for its effect: the first call records the graphics values before the fields below
    // can change them, and later calls leave that record alone.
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
    // If the state is gone the field counts as disabled, so nobody can type a name that would not
    // be stored.
    name.IsDisabled = [weak] {
        auto s = weak.lock();
        return s == nullptr || s->ColourDisabled();
    };
    state->writtenWidth_ = fmt::format("{}", settings.Graphics.WindowWidth);
    state->writtenHeight_ = fmt::format("{}", settings.Graphics.WindowHeight);
    controls.WidthField->SetText(state->writtenWidth_);
    controls.HeightField->SetText(state->writtenHeight_);
    // Enter in either size field gives the window the typed size at once.
    for (TextInputControl* field : {controls.WidthField, controls.HeightField})
        field->OnEnterKey = [weak, field](const KeyboardInput&) {
            if (auto s = weak.lock()) {
                // Settings are saved here only when the window was actually resized; a size that
                // is merely stored does not trigger a save at this point.
                if (s->ApplyWindowSize()) s->save_();
            }
            field->YieldKeyboardFocus();
            return true;
        };

    ClickableControl& colour = *controls.ColourButton;
    colour.IsDisabled = [state] { return state->ColourDisabled(); };
    colour.PressStarted = [state](const PointerInput& input) { state->ColourButtonPressed(input); };
    // The colour preview is optional: if it is missing, or is not a ColourSwatch, the button works
    // without it.
    if (auto* preview = TypeCast<ColourSwatch>(colour.GetById(DisplaySettingsIds::ColourPreview)))
        preview->SetColourSource([state] { return state->ColourPreview(); });

    // Both toggles are optional and share one mask, the first using the bit of value 1 and the
    // second that of value 2. With a mask of 3 both show checked.
    if (auto* first = panel.GetById<ToggleBoxControl>(DisplaySettingsIds::FirstNotificationToggle))
        state->BindOptionToggle(*first, 1);
    if (auto* second = panel.GetById<ToggleBoxControl>(DisplaySettingsIds::SecondNotificationToggle))
        state->BindOptionToggle(*second, 2);
    return state;
}

bool DisplaySettingsPanel::NameEnterKey(const KeyboardInput& input) {
    (void)input;
    // Nothing is stored here directly; giving up the focus leads to NameFocusLost, which stores
    // the name.
    controls_.NameField->YieldKeyboardFocus();
    return true;
}

bool DisplaySettingsPanel::NameEscapeKey(const KeyboardInput& input) {
    (void)input;
    controls_.NameField->SetText(PlayerSettings::SanitizeName(settings_.Player.Name));
    // The flag must be set before the focus is given up, because NameFocusLost uses it to tell a
    // cancelled edit from a finished one.
    escapePressed_ = true;
    controls_.NameField->YieldKeyboardFocus();
    return true;
}

void DisplaySettingsPanel::NameFocusLost() {
    // The flag works once: it is cleared here, so the next loss of focus stores the name again.
    if (escapePressed_) {
        escapePressed_ = false;
        return;
    }
    const std::string_view typed = TrimNameSpace(controls_.NameField->Text());
    if (typed.empty()) {
        // Nothing typed: the stored name shows again.
        controls_.NameField->SetText(PlayerSettings::SanitizeName(settings_.Player.Name));
        return;
    }
    // The sanitized name is built as a separate string before SetText replaces the field's text.
    // The field then shows exactly what was stored, which may differ from what was typed.
    const std::string name = PlayerSettings::SanitizeName(typed);
    settings_.Player.Name = name;
    controls_.NameField->SetText(name);
}

bool DisplaySettingsPanel::ColourDisabled() const {
    // This test serves both the name field and the colour button. They can be edited only while
    // the menu background is the world shown, and a panel without a world has both disabled.
    return world_ == nullptr || world_->Kind() != WorldKind::MenuBackground;
}

void DisplaySettingsPanel::ColourButtonPressed(const PointerInput& input) {
    (void)input;
    if (chooser_ == nullptr) return;
    // The colour travels as a signed number with the same 32 bits, and ColourChosen turns it back:
    // 0xFFFF0000 is passed as -65536 and returns as 0xFFFF0000. Without a chooser a press does
    // nothing.
    chooser_->Show(*controls_.ColourButton, static_cast<int32_t>(settings_.Player.Colour.Argb), ColourChosenCallback());
}

const std::function<void(int32_t)>& DisplaySettingsPanel::ColourChosenCallback() {
    // The callback is made once and handed out by reference afterwards. It captures the state
    // weakly because the state owns it; a shared pointer inside would keep the state alive
    // forever.
    if (!chooserCallback_) {
        const std::weak_ptr<DisplaySettingsPanel> weak = weak_from_this();
        chooserCallback_ = [weak](int32_t argb) {
            if (auto s = weak.lock()) s->ColourChosen(argb);
        };
    }
    return chooserCallback_;
}

void DisplaySettingsPanel::ColourChosen(int32_t argb) {
    // A colour is stored and saved at once, unlike a name, which NameFocusLost only puts into the
    // settings.
    settings_.Player.Colour = ArgbColor(static_cast<uint32_t>(argb));
    save_();
}

ArgbColor DisplaySettingsPanel::ColourPreview() const { return settings_.Player.Colour; }

bool DisplaySettingsPanel::ApplyWindowSize() {
    GraphicsSettings& g = settings_.Graphics;
    // The fields are read independently: with "abc" as width and "720" as height, the width keeps
    // its stored value and the height becomes 720.
    if (const std::optional<int32_t> width = ParseWindowSizeText(controls_.WidthField->Text())) g.WindowWidth = *width;
    if (const std::optional<int32_t> height = ParseWindowSizeText(controls_.HeightField->Text()))
        g.WindowHeight = *height;
    const Int2Pair wanted{g.WindowWidth, g.WindowHeight};
    const Int2Pair before = SettingsPlatform::ScreenSize();
    // If the window already has the wanted size, the comparison ends the expression and
    // ResizeWindow is not called, so the method returns false.
    const bool resized = before != wanted && SettingsPlatform::ResizeWindow(wanted);
    // A size the window now has is no longer pending, whatever the run
    // started with; one it could not take waits for the next start.
    const Int2Pair now = SettingsPlatform::ScreenSize();
    // Say the baseline is 1280 by 720 and 1600 by 900 is typed. If the window takes it, now equals
    // wanted and nothing is pending; if it stays as it was, both tests hold and the size waits for
    // a restart. Typing 1280 by 720 again clears the flag in either case.
    sizePending_ = wanted != RestartBaseline(g).WindowSize && now != wanted;
    // Once the window has the stored size, the fields are rewritten from the settings, so "0800"
    // becomes "800" and unreadable text gives way to the stored number. If the window refused the
    // size, the typed text stays.
    if (now == wanted) {
        writtenWidth_ = fmt::format("{}", g.WindowWidth);
        writtenHeight_ = fmt::format("{}", g.WindowHeight);
        controls_.WidthField->SetText(writtenWidth_);
        controls_.HeightField->SetText(writtenHeight_);
    }
    return resized;
}

bool DisplaySettingsPanel::ApplyCheck() {
    const GraphicsSettings& g = settings_.Graphics;
    // This must come before the comparisons, because it reads the typed size into the settings and
    // updates sizePending_.
    ApplyWindowSize();
    // A name still being edited is stored through NameFocusLost when the field gives up the focus.
    controls_.NameField->YieldKeyboardFocus();
    const DisplayRestartBaseline& b = RestartBaseline(g);
    // The window size is judged by sizePending_ and not by comparison with the baseline, so a size
    // the window has already taken does not ask for a restart.
    if (g.Mode != b.Mode || g.VideoDisplay != b.VideoDisplay || sizePending_ ||
        g.FullscreenWidth != b.FullscreenSize.X || g.FullscreenHeight != b.FullscreenSize.Y ||
        g.GlProfile != b.GlProfile)
        return true;
    return LanguageNeedsRestart(loadedLanguage_, settings_.Game.Language);
}

bool DisplaySettingsPanel::RestartHintShown() const {
    const GraphicsSettings& g = settings_.Graphics;
    const DisplayRestartBaseline& b = RestartBaseline(g);
    if (g.Mode != b.Mode || g.VideoDisplay != b.VideoDisplay || g.GlProfile != b.GlProfile ||
        LanguageNeedsRestart(loadedLanguage_, settings_.Game.Language))
        return true;
    // Unlike ApplyCheck, this method changes nothing, so it can serve as a visibility test. It
    // counts a pending window size in windowed mode only and leaves the full-screen size out.
    return g.Mode == 0 && sizePending_;
}

bool DisplaySettingsPanel::LanguageNeedsRestart(std::string_view loadedLanguage, std::string_view code) {
    // Both codes are normalized first, so two spellings that NormalizeLanguage maps to the same
    // code do not ask for a restart.
    return NormalizeLanguage(std::string(code)) != NormalizeLanguage(std::string(loadedLanguage));
}

bool DisplaySettingsPanel::OptionBitSet(int32_t mask) const { return (settings_.Game.NotificationMask & mask) != 0; }

void DisplaySettingsPanel::ToggleOptionBit(int32_t mask) {
    // The exclusive or flips the given bit and leaves the others: a mask of 3 toggled with 2
    // becomes 1, and toggled again becomes 3. The result is saved at once.
    settings_.Game.NotificationMask ^= mask;
    save_();
}

void DisplaySettingsPanel::BindOptionToggle(ToggleBoxControl& toggle, int32_t mask) {
    // The toggle's handlers hold the state weakly, so once it is gone the box shows unchecked and
    // a click does nothing.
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
    // The values are copied on the first call and the argument is ignored afterwards, so later
    // edits to the same settings do not move the baseline. It must therefore be called once before
    // the player can change anything.
    if (!stored)
        stored = DisplayRestartBaseline{graphics.Mode,
                                        graphics.VideoDisplay,
                                        {graphics.WindowWidth, graphics.WindowHeight},
                                        {graphics.FullscreenWidth, graphics.FullscreenHeight},
                                        graphics.GlProfile};
    return *stored;
}

// The next call to RestartBaseline records new values. References returned before this call must
// not be used after it.
void DisplaySettingsPanel::ForgetRestartBaselineForTesting() { StoredRestartBaseline().reset(); }

std::function<void()> DisplaySettingsPanel::MakeReset(UserSettings& settings) {
    // The defaults are built once, when the reset is made, and the state is shared so that copies
    // of the returned function use the same object.
    auto state = std::make_shared<DisplayResetState>(DisplayResetState{
        &settings.Graphics, GraphicsSettings(), &settings.Player, PlayerSettings(), &settings.Game, GameSettings()});
    return [state] { state->Run(); };
}

} // namespace Veltor::Common

namespace Veltor::Common {

namespace DisplaySettingsPanelDetail {

constexpr std::string_view Owner = "The display settings page";

// The colour chooser of a world's colour rules.
class PageColourChooser final : public ColourChooserService {
public:
    // Both arguments are kept as references, so the configuration and the world must outlive the
    // chooser.
    PageColourChooser(const ColourPickerConfig& config, SimulationWorld& world) : config_(config), world_(world) {}
    void Show(ClickableControl& button, int32_t argb, const ChosenCallback& onChosen) override {
        // The drop-down needs a ChoiceButtonControl; for another kind of button nothing opens and
        // the callback is not called.
        auto* choice = TypeCast<ChoiceButtonControl>(&button);
        if (choice == nullptr) return;
        config_.ShowColourDropDown(*choice, ArgbColor(static_cast<uint32_t>(argb)), std::string(), world_,
                                   [onChosen](ArgbColor colour) {
                                       if (onChosen) onChosen(static_cast<int32_t>(colour.Argb));
                                   });
    }

private:
    const ColourPickerConfig& config_;
    SimulationWorld& world_;
};

template <class T>
std::function<std::optional<std::string>()> CachedText(std::function<T()> read, std::function<std::string(T)> make) {
    // Callers name T explicitly because the compiler cannot deduce it from a lambda passed as a
    // std::function. The cache is shared, so copies of the returned function reuse one result.
    auto cache = std::make_shared<LastResultCache<T, std::string>>(
        [make = std::move(make)](const T& value) { return make(value); });
    // The value is read on every call, but the text is made again only when it differs from the
    // last one. A label asked for repeatedly with the value 60 formats it once.
    return [cache, read = std::move(read)]() -> std::optional<std::string> { return cache->Get(read()); };
}

} // namespace DisplaySettingsPanelDetail

DisplaySettingsPanel::Captions DisplaySettingsPanel::Captions::Localized() {
    using T = DisplaySettingsTexts;
    // These captions are translated once and copied into the label functions. The initializers
    // must follow the order in which Captions declares its members.
    return Captions{LocalizeText(T::Fullscreen),       LocalizeText(T::Borderless),
                    LocalizeText(T::OrderLinesForced), LocalizeText(T::OrderLinesRecent),
                    LocalizeText(T::StatusBarsAll),    LocalizeText(T::StatusBarsDamaged),
                    LocalizeText(T::StatusBarsNone)};
}

std::function<bool()> DisplaySettingsPanel::InstallPage(WidgetNode& page, UserSettings& settings,
                                                        const PageServices& services) {
    using namespace DisplaySettingsPanelDetail;
    using Ids = DisplaySettingsIds;
    // The handlers below keep these pointers, so the settings object must outlive the page.
    GraphicsSettings* graphics = &settings.Graphics;
    GameSettings* game = &settings.Game;
    auto& scroll = RequiredWidget<ScrollAreaControl>(page, Ids::ScrollArea, Owner);

    for (const auto& [id, field] : Ids::GraphicsToggles)
        SettingsBindings::BindToggleToNamedEntry(page, id, *graphics, field);
    SettingsBindings::BindIntSliderToNamedEntry(page, Ids::FrameRateSlider, *graphics, Ids::FrameRateEntry);

    SettingsBindings::BindToggleToNamedEntry(page, Ids::RelationColoursToggle.first, *game,
                                             Ids::RelationColoursToggle.second);
    auto& relation = RequiredWidget<ToggleBoxControl>(page, Ids::RelationColoursToggle.first, Owner);
    relation.CheckedSource = [game] { return game->UseRelationshipColours; };
    relation.SetClickAction([game, &relation, apply = services.ApplyRelationColours] {
        // The new value is the opposite of what the box shows. It has to be stored before apply
        // runs, because the function set up in Page::Create reads the flag from the current
        // settings.
        game->UseRelationshipColours = !relation.CheckedSource();
        if (apply) apply();
    });
    // This toggle may be absent from the page, so it is looked up before the binding is made.
    if (page.GetById<ToggleBoxControl>(Ids::OptionalGameToggle.first) != nullptr)
        SettingsBindings::BindToggleToNamedEntry(page, Ids::OptionalGameToggle.first, *game,
                                                 Ids::OptionalGameToggle.second);
    SettingsBindings::BindToggleToNamedEntry(page, Ids::GameToggle.first, *game, Ids::GameToggle.second);

    const Captions& texts = services.Texts;
    auto& mode = RequiredWidget<ChoiceButtonControl>(page, Ids::ModeButton, Owner);
    mode.SetClickAction([&mode, graphics, &scroll] {
        // The window-only widgets change their visibility.
        SettingsChoiceLists::ShowWindowModes(mode, *graphics,
                                             [&scroll] { SettingsBindings::HideEmptySettingsRows(scroll); });
    });
    mode.LabelTextSource = [graphics, texts]() -> std::optional<std::string> {
        // Mode 0 reads as windowed, 1 as full screen, and other values as borderless.
        if (graphics->Mode == 0) return LocalizeText(DisplaySettingsTexts::Windowed);
        return graphics->Mode == 1 ? texts.Fullscreen : texts.Borderless;
    };

    auto& display = RequiredWidget<ChoiceButtonControl>(page, Ids::DisplayButton, Owner);
    display.SetClickAction([&display, graphics] {
        SettingsChoiceLists::ShowOutputs(display, *graphics, SettingsPlatform::DisplayCount());
    });
    display.LabelTextSource =
        CachedText<int32_t>([graphics] { return graphics->VideoDisplay; },
                            [](int32_t index) {
                                // Displays are counted from 0 but shown from 1, so index 0 reads
                                // as 1. The sum is made in 64 bits so that the largest int32_t
                                // does not overflow.
                                return LocalizeText(DisplaySettingsTexts::DisplayCaption,
                                                    {"number", fmt::format("{}", int64_t{index} + 1)});
                            });
    display.IsDisabled = [] { return SettingsPlatform::DisplayCount() < 2; };

    auto& renderer = RequiredWidget<ChoiceButtonControl>(page, Ids::RendererButton, Owner);
    renderer.SetClickAction([&renderer, graphics] {
        SettingsChoiceLists::ShowGlProfiles(renderer, *graphics, SettingsPlatform::RendererKinds());
    });
    renderer.LabelTextSource =
        CachedText<int32_t>([graphics] { return graphics->GlProfile; }, &SettingsChoiceLists::RendererKindName);
    // With a single renderer there is nothing to choose, but a stored profile other than 0 keeps
    // the button enabled so the player can still go back.
    renderer.IsDisabled = [graphics] {
        return SettingsPlatform::RendererKinds().size() < 2 && graphics->GlProfile == 0;
    };

    auto& language = RequiredWidget<ChoiceButtonControl>(page, Ids::LanguageButton, Owner);
    language.SetClickAction([&language, game] { SettingsChoiceLists::ShowLanguages(language, *game); });
    language.LabelTextSource = [game, loaded = services.LoadedLanguage]() -> std::optional<std::string> {
        // An empty language setting shows the language that was loaded. Both sides are existing
        // strings, so the reference binds without a copy.
        const std::string& code = game->Language.empty() ? loaded : game->Language;
        return SettingsChoiceRows::LanguageCaption(NormalizeLanguage(code));
    };

    auto& orderLines = RequiredWidget<ChoiceButtonControl>(page, Ids::OrderLinesButton, Owner);
    orderLines.SetClickAction([&orderLines, game] { SettingsChoiceLists::ShowOrderLineModes(orderLines, *game); });
    orderLines.LabelTextSource = [game, texts]() -> std::optional<std::string> {
        // Mode 0 reads as never, 1 as forced, and other values take the recent caption.
        if (game->OrderLineMode == 0) return LocalizeText(DisplaySettingsTexts::OrderLinesNever);
        return game->OrderLineMode == 1 ? texts.OrderLinesForced : texts.OrderLinesRecent;
    };
    auto& statusBars = RequiredWidget<ChoiceButtonControl>(page, Ids::StatusBarsButton, Owner);
    statusBars.SetClickAction([&statusBars, game] { SettingsChoiceLists::ShowStatusBarModes(statusBars, *game); });
    statusBars.LabelTextSource = [game, texts]() -> std::optional<std::string> {
        // Mode 1 reads as damaged and 2 as all; the remaining values, 0 included, read as none.
        if (game->StatusBarMode == 1) return texts.StatusBarsDamaged;
        return game->StatusBarMode == 2 ? texts.StatusBarsAll : texts.StatusBarsNone;
    };

    // The object is static because the click handlers keep a pointer to the limits after this
    // method returns; a plain local would leave them with a dangling pointer.
    static const MinimumWindowSize defaultLimits;
    const MinimumWindowSize* limits = services.Limits != nullptr ? services.Limits : &defaultLimits;
    auto& sizeLevel = RequiredWidget<ChoiceButtonControl>(page, Ids::SizeLevelButton, Owner);
    sizeLevel.LabelTextSource =
        CachedText<int32_t>([graphics] { return graphics->TextureFilter; }, &SettingsChoiceLists::CaptionForStateCode);
    sizeLevel.SetClickAction([&sizeLevel, graphics, limits, content = services.Content] {
        // Without content the button still shows its caption, but a click opens nothing.
        if (content != nullptr) SettingsChoiceLists::ShowScreenModeChoices(*content, sizeLevel, *limits, *graphics);
    });

    // The flag-bit toggles, the name and colour, the size fields (Install).
    std::function<void()> save = services.Save;
    // InstallState needs a callable save function, so an empty one is replaced here. The
    // replacement refers to the settings it was given.
    if (!save) save = [&settings] { settings.Save(); };
    std::shared_ptr<DisplaySettingsPanel> state =
        InstallState(page, settings, services.World, services.Chooser, services.LoadedLanguage, std::move(save));
    RequiredWidget<WidgetNode>(page, Ids::RestartHint, Owner).IsVisible = [state] { return state->RestartHintShown(); };

    // The toggle is found by its position in the table: entry 0 must stay the vertical sync box,
    // and entry 1 the frame cap used further down. Reordering the table would attach these
    // handlers to the wrong boxes.
    auto& vsync = RequiredWidget<ToggleBoxControl>(page, Ids::GraphicsToggles[0].first, Owner);
    vsync.SetClickAction([bound = vsync.Activated, graphics] {
        if (bound) bound();
        // This runs after the bound action, so the platform receives the new flag.
        SettingsPlatform::SetVerticalSync(graphics->VSync);
    });

    auto& scale = RequiredWidget<ChoiceButtonControl>(page, Ids::ScaleButton, Owner);
    scale.LabelTextSource =
        CachedText<float>([graphics] { return graphics->UIScale; }, &SettingsChoiceRows::ScaleCaption);
    scale.SetClickAction(
        [&scale, graphics, limits] { SettingsChoiceLists::ShowScaleChoices(scale, *graphics, limits); });
    const bool menuWorld = services.World != nullptr && services.World->Kind() == WorldKind::MenuBackground;
    // The lock is worked out once, when the page is installed, so picking another scale does not
    // lock the button while the page is open. Without a menu background world the scale is locked
    // and ScaleLocked is not asked.
    const bool scaleLocked =
        !menuWorld || FirstRunPromptPanel::ScaleLocked(graphics->UIScale, SettingsPlatform::ScreenSize(), *limits);
    scale.IsDisabled = [scaleLocked] { return scaleLocked; };

    // The two tests are opposites, so exactly one of the two groups is visible for a given mode.
    RequiredWidget<WidgetNode>(page, Ids::FullscreenOnly, Owner).IsVisible = [graphics] { return graphics->Mode != 0; };
    RequiredWidget<WidgetNode>(page, Ids::WindowOnly, Owner).IsVisible = [graphics] { return graphics->Mode == 0; };

    auto& frameCap = RequiredWidget<ToggleBoxControl>(page, Ids::GraphicsToggles[1].first, Owner);
    frameCap.LabelTextSource = CachedText<int32_t>(
        [graphics] { return graphics->MaxFramerate; },
        [](int32_t fps) {
            return LocalizeText(DisplaySettingsTexts::FrameRateCaption, {"fps", fmt::format("{}", fps)});
        });
    // While RenderFollowsLogic is set, both the frame cap box and its slider are disabled. The
    // slider also needs the cap switched on, since its value has no use otherwise.
    frameCap.IsDisabled = [graphics] { return graphics->RenderFollowsLogic; };
    RequiredWidget<SliderControl>(page, Ids::FrameRateSlider, Owner).IsDisabled = [graphics] {
        return !graphics->CapFramerate || graphics->RenderFollowsLogic;
    };

    // This comes last because it hides rows according to the visibility rules set above.
    SettingsBindings::HideEmptySettingsRows(scroll);
    return [state] { return state->ApplyCheck(); };
}

DisplaySettingsPanel::Page::Page(const RegisterTab& registerTab, const std::string& panelId, const std::string& label,
                                 std::shared_ptr<const PageServices> services)
    : services_(std::move(services)) {
    // With no registration function or no services the page object exists but adds no tab.
    if (!registerTab || services_ == nullptr) return;
    registerTab(
        panelId, label,
        [services = services_](WidgetNode& page) { return InstallPage(page, CurrentSettings(), *services); },
        [](WidgetNode&) { return MakeReset(CurrentSettings()); });
}

// Defined here, where ColourChooserService is a complete type, which deleting ownChooser_
// requires.
DisplaySettingsPanel::Page::~Page() = default;

std::unique_ptr<DisplaySettingsPanel::Page>
DisplaySettingsPanel::Page::Create(WidgetNode& widget, const RegisterTab& registerTab, const std::string& panelId,
                                   const std::string& label, LayoutContent& content, SimulationWorld& world,
                                   WorldRenderer& renderer) {
    (void)widget;
    std::unique_ptr<ColourChooserService> chooser;
    // A world without a colour picker configuration leaves the chooser null, and a press on the
    // colour button then does nothing.
    if (const ColourPickerConfig* config = ColourPicker::Of(world))
        chooser = std::make_unique<DisplaySettingsPanelDetail::PageColourChooser>(*config, world);
    auto services = std::make_shared<PageServices>();
    services->Content = &content;
    services->Limits = &MinimumWindowSize::Of(content.Manifest());
    services->World = &world;
    // The services hold a plain pointer, while the page takes ownership below. The page must
    // therefore live as long as its colour button can be pressed.
    services->Chooser = chooser.get();
    // The language set when the page object is created counts as the loaded one, and later choices
    // are compared with it.
    services->LoadedLanguage = NormalizeLanguage(CurrentSettings().Game.Language);
    services->Texts = Captions::Localized();
    // The flag is read when the function is called, so it reflects the toggle just clicked. World
    // and renderer are captured as pointers and must outlive the page's handlers.
    services->ApplyRelationColours = [w = &world, r = &renderer] {
        RelationshipColours colours;
        colours.Enabled = CurrentSettings().Game.UseRelationshipColours;
        ParticipantObject::UpdateColours(
            w->Participants(), w->LocalParticipant(), colours,
            [r](const std::string& name, ArgbColor colour, bool replace) {
                r->UpdateParticipantPalettes(name, colour, replace);
            },
            false);
    };
    services->Save = [] { CurrentSettings().Save(); };
    auto page = std::make_unique<Page>(registerTab, panelId, label, std::move(services));
    // Moving the owner does not move the chooser itself, so the pointer already stored in the
    // services stays valid. Until this line the local variable keeps it alive while the page
    // registers its tab.
    page->ownChooser_ = std::move(chooser);
    return page;
}

const TypeInfo& DisplaySettingsPanel::Page::StaticType() {
    // The seven keys must match Create's parameters in order, from the widget to the renderer. The
    // description is built on the first call and reused afterwards.
    static const TypeInfo& info =
        TypeInfo::Describe<Page>("DisplaySettingsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, SettingsWindowIds::RegisterTabArgument,
                          SettingsWindowIds::PanelKeyArgument, SettingsWindowIds::TitleArgument, WidgetArgKeys::Content,
                          ApplicationCore::WorldArgumentKey, ApplicationCore::PresenterArgumentKey},
                         &Page::Create);
    return info;
}

} // namespace Veltor::Common
