/*
 * Binds the controls of a settings prompt to the current user settings and records when the player
 * has finished with it. The constructor finds the widgets, fills one shared State and installs
 * callbacks that read the settings each time they run, so a change shows in captions and hints
 * with no refresh step. Callbacks that need the State lock a weak pointer first and fall back to a
 * disabled control, no caption or no action when it is gone. The continue button marks the prompt
 * as done, saves, closes the window and then runs the caller's completion. ShouldShow reads that
 * mark, and Create builds the panel with a colour chooser for the given world.
 */
#include "Veltor.Mods.Common/UI/Settings/FirstRunPromptPanel.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPicker.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Colours/ColourSwatch.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Settings/PlayerNameService.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace Veltor::Common {

namespace FirstRunPromptPanelDetail {

constexpr std::string_view Owner = "The first-run prompt";

// The colour chooser of a world's colour rules.
class WorldColourChooser final : public ColourChooserService {
public:
    WorldColourChooser(const ColourPickerConfig& config, SimulationWorld& world) : config_(config), world_(world) {}
    void Show(ClickableControl& button, int32_t argb, const ChosenCallback& onChosen) override {
        // The drop-down needs a ChoiceButtonControl to attach to; for another kind of button the
        // call does nothing and onChosen is never run.
        auto* choice = TypeCast<ChoiceButtonControl>(&button);
        if (choice == nullptr) return;
        // The colour crosses the service interface as a signed 32-bit number and the casts keep
        // its bits: 0xFFFF0000 travels as -65536 and comes back as 0xFFFF0000. The inner callback
        // holds its own copy of onChosen, so it does not depend on the caller's reference after
        // Show returns.
        config_.ShowColourDropDown(*choice, ArgbColor(static_cast<uint32_t>(argb)), std::string(), world_,
                                   [onChosen](ArgbColor colour) {
                                       if (onChosen) onChosen(static_cast<int32_t>(colour.Argb));
                                   });
    }

private:
    // Neither reference is owned; the colour rules and the world must outlive this chooser.
    const ColourPickerConfig& config_;
    SimulationWorld& world_;
};

// Returns a view into the caller's text, so the result is valid only as long as that text is. Text
// made up of blanks alone gives an empty view.
std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Changes the first match only: replacing "a" with "b" in "a-a" gives "b-a". Text without a match
// comes back unchanged.
std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace FirstRunPromptPanelDetail

// What the callbacks share. The pointers are borrowed: the settings, world, chooser and controls
// belong to others and must stay alive while a callback can reach them.
struct FirstRunPromptPanel::State {
    TextInputControl* NameField = nullptr;
    UserSettings* Settings = nullptr;
    SimulationWorld* World = nullptr;
    ColourChooserService* Chooser = nullptr;
    ClickableControl* ColourButton = nullptr;
    // Both captions are localized once, when the panel is built; the mode button then picks one by
    // LeftButtonCommands.
    std::string FirstCaption;
    std::string SecondCaption;
    LastResultCache<int32_t, std::string> ModeCaption{&SettingsChoiceLists::CaptionForStateCode};
    LastResultCache<float, std::string> ScaleText{&SettingsChoiceRows::ScaleCaption};
    // Lasts for one focus loss: the Escape handler sets it and the next NameFocusLost clears it
    // without storing anything.
    bool EscapePressed = false;
    // Settled once at the end of the setup; picking another scale in this panel does not work it
    // out again.
    bool ScaleLocked = false;

    // A missing world counts as not being the menu background, which disables the name and colour
    // controls and locks the scale.
    bool MenuWorldShown() const { return World != nullptr && World->Kind() == WorldKind::MenuBackground; }
    // Cleans the name on reading; the stored value itself is left as it is.
    std::string StoredName() const { return PlayerSettings::SanitizeName(Settings->Player.Name); }

    // Commits the typed name to the settings in memory. It reaches storage with the next Save,
    // made when a colour is chosen or the continue button is pressed.
    void NameFocusLost() {
        if (EscapePressed) {
            EscapePressed = false;
            return;
        }
        const std::string_view trimmed = FirstRunPromptPanelDetail::TrimSpace(NameField->Text());
        // A blank entry is no name: the field goes back to the stored one and the settings stay
        // untouched.
        if (trimmed.empty()) {
            NameField->SetText(StoredName());
            return;
        }
        // The cleaned copy is made before SetText, because the trimmed view may point into the
        // text the field is about to replace.
        const std::string name = PlayerSettings::SanitizeName(trimmed);
        NameField->SetText(name);
        Settings->Player.Name = name;
    }
};

// The world, chooser and name service may each be null. Without a world the name, colour and scale
// controls are disabled, without a chooser the colour button does nothing, and without a name
// service the field keeps the stored name.
FirstRunPromptPanel::FirstRunPromptPanel(WidgetNode& widget, const LayoutContent& content, SimulationWorld* world,
                                         std::function<void()> onComplete, ColourChooserService* chooser,
                                         PlayerNameService* names)
    : state_(std::make_shared<State>()) {
    using namespace FirstRunPromptPanelDetail;
    State& s = *state_;
    // Callbacks below keep pointers into this object's sections, so it must stay at the same
    // address while the widgets live.
    s.Settings = &CurrentSettings();
    s.World = world;
    s.Chooser = chooser;
    s.FirstCaption = LocalizeText(SettingsChoiceLists::OnCaptionKey);
    s.SecondCaption = LocalizeText(SettingsChoiceLists::OffCaptionKey);
    UserSettings& settings = *s.Settings;
    // The controls hold the state weakly: the state points at the controls.
    const std::weak_ptr<State> weak = state_;

    TextInputControl& name = RequiredWidget<TextInputControl>(widget, NameFieldId, Owner);
    s.NameField = &name;
    name.IsDisabled = [weak] {
        auto st = weak.lock();
        return st == nullptr || !st->MenuWorldShown();
    };
    name.SetText(s.StoredName());
    if (names != nullptr)
        names->RequestName([weak](const std::string& offered) {
            // An offered name is only shown in the field; it is stored once the field loses focus.
            // The field pointer is set before the request, so an immediate answer works too.
            if (auto st = weak.lock()) st->NameField->SetText(PlayerSettings::SanitizeName(offered));
        });
    name.OnFocusLost = [weak] {
        if (auto st = weak.lock()) st->NameFocusLost();
    };
    // Enter only gives up the focus; the name is committed by the focus-lost callback.
    name.OnEnterKey = [weak](const KeyboardInput&) {
        if (auto st = weak.lock()) st->NameField->YieldKeyboardFocus();
        return true;
    };
    name.OnEscapeKey = [weak](const KeyboardInput&) {
        if (auto st = weak.lock()) {
            st->NameField->SetText(st->StoredName());
            // Must be set before the focus is given up, as NameFocusLost reads it to tell a
            // cancelled edit from a finished one.
            st->EscapePressed = true;
            st->NameField->YieldKeyboardFocus();
        }
        return true;
    };

    GameSettings* options = &settings.Game;
    // The two previews share these tests.
    const std::function<bool()> firstHint = [options] {
        return options->LeftButtonCommands != options->SwapMouseButtons;
    };
    const std::function<bool()> secondHint = [options] {
        return !options->LeftButtonCommands != options->SwapMouseButtons;
    };
    const std::function<bool()> scrollOff = [options] { return options->MouseScroll == 0; };
    const std::function<bool()> scrollValue = [options] { return options->MouseScroll != 0; };
    const std::function<bool()> edgeHint = [options] { return options->EdgeScroll; };
    WidgetNode& firstPreview = RequiredWidget<WidgetNode>(widget, FirstPreviewId, Owner);
    // The two previews test opposite values of the same setting, so one is shown at a time and a
    // change of mode swaps them.
    firstPreview.IsVisible = [options] { return options->LeftButtonCommands; };
    WidgetNode& secondPreview = RequiredWidget<WidgetNode>(widget, SecondPreviewId, Owner);
    secondPreview.IsVisible = [options] { return !options->LeftButtonCommands; };
    for (WidgetNode* preview : {&firstPreview, &secondPreview}) {
        // The previews themselves are required, but the hints inside them are optional and a
        // layout may leave them out.
        if (WidgetNode* hint = preview->GetById(FirstHintId)) hint->IsVisible = firstHint;
        if (WidgetNode* hint = preview->GetById(SecondHintId)) hint->IsVisible = secondHint;
        if (WidgetNode* hint = preview->GetById(ScrollOffHintId)) hint->IsVisible = scrollOff;
        if (WidgetNode* hint = preview->GetById(EdgeHintId)) hint->IsVisible = edgeHint;
        if (auto* label = preview->GetById<TextLabelControl>(ScrollValueId)) {
            label->IsVisible = scrollValue;
            // The label's own text is read here, before its source is replaced below, and serves
            // as the template. A text source that yields a value wins over the localized key.
            std::string own = label->TextKey ? LocalizeText(*label->TextKey) : std::string();
            if (label->TextSource)
                if (std::optional<std::string> shown = label->TextSource()) own = *shown;
            // Shared ownership lets copies of the label's callback use one cache. A MouseScroll of
            // 2 puts "2" in place of the template's first placeholder.
            auto text =
                std::make_shared<LastResultCache<int32_t, std::string>>([own = std::move(own)](const int32_t& value) {
                    return ReplaceFirst(own, ScrollValuePlaceholder, fmt::format("{}", value));
                });
            label->TextSource = [text, options]() -> std::optional<std::string> {
                return text->Get(options->MouseScroll);
            };
        }
    }

    auto& mode = RequiredWidget<ChoiceButtonControl>(widget, ModeButtonId, Owner);
    mode.LabelTextSource = [weak, options]() -> std::optional<std::string> {
        auto st = weak.lock();
        if (st == nullptr) return std::nullopt;
        return options->LeftButtonCommands ? st->FirstCaption : st->SecondCaption;
    };
    mode.SetClickAction([&mode, options] { SettingsChoiceLists::ShowOnOffChoices(mode, *options); });

    SettingsBindings::BindToggleToNamedEntry(widget, OptionsToggleId, settings.Game, OptionsToggleEntry);

    auto& colour = RequiredWidget<ClickableControl>(widget, ColourButtonId, Owner);
    s.ColourButton = &colour;
    colour.IsDisabled = [weak] {
        auto st = weak.lock();
        return st == nullptr || !st->MenuWorldShown();
    };
    // The swatch reads the stored colour at each call, so a newly chosen colour appears without
    // being pushed to it.
    if (auto* swatch = TypeCast<ColourSwatch>(colour.GetById(ColourSwatchId)))
        swatch->SetColourSource([player = &settings.Player] { return player->Colour; });
    colour.SetClickAction([weak] {
        auto st = weak.lock();
        if (st == nullptr || st->Chooser == nullptr) return;
        st->Chooser->Show(*st->ColourButton, static_cast<int32_t>(st->Settings->Player.Colour.Argb),
                          [weak](int32_t argb) {
                              if (auto chosen = weak.lock()) {
                                  chosen->Settings->Player.Colour = ArgbColor(static_cast<uint32_t>(argb));
                                  chosen->Settings->Save();
                              }
                          });
    });

    GraphicsSettings* display = &settings.Graphics;
    const MinimumWindowSize& minimum = MinimumWindowSize::Of(content.Manifest());
    auto& windowMode = RequiredWidget<ChoiceButtonControl>(widget, WindowModeButtonId, Owner);
    // The content is captured by reference and must outlive this button's click action.
    windowMode.SetClickAction([&content, &windowMode, &minimum, display] {
        SettingsChoiceLists::ShowScreenModeChoices(content, windowMode, minimum, *display);
    });
    windowMode.LabelTextSource = [weak, display]() -> std::optional<std::string> {
        auto st = weak.lock();
        if (st == nullptr) return std::nullopt;
        return st->ModeCaption.Get(display->TextureFilter);
    };

    auto& scale = RequiredWidget<ChoiceButtonControl>(widget, ScaleButtonId, Owner);
    scale.SetClickAction(
        [&scale, display, &minimum] { SettingsChoiceLists::ShowScaleChoices(scale, *display, &minimum); });
    scale.LabelTextSource = [weak, display]() -> std::optional<std::string> {
        auto st = weak.lock();
        if (st == nullptr) return std::nullopt;
        return st->ScaleText.Get(display->UIScale);
    };
    scale.IsDisabled = [weak] {
        auto st = weak.lock();
        return st == nullptr || st->ScaleLocked;
    };
    if (!s.MenuWorldShown()) {
        s.ScaleLocked = true;
    } else {
        const QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        // The null test comes first so the window size is never read without a renderer; with
        // none, the scale stays locked.
        s.ScaleLocked = renderer == nullptr || ScaleLocked(display->UIScale, renderer->WindowSize(), minimum);
    }

    SettingsBindings::BindToggleToNamedEntry(widget, DisplayToggleId, settings.Graphics, DisplayToggleEntry);

    RequiredWidget<ClickableControl>(widget, ContinueButtonId, Owner)
        .SetClickAction([onComplete = std::move(onComplete)] {
            // Closing the window destroys this button and the action with it.
            std::function<void()> complete = onComplete;
            // The settings are fetched anew, so this action does not depend on the panel's state.
            UserSettings& current = CurrentSettings();
            // Matches the limit in ShouldShow: 0 shows the prompt, 1 or more does not. It is saved
            // before the window closes and before the completion runs.
            current.Game.PromptVersion = 1;
            current.Save();
            WidgetRoot::Instance().CloseWindow();
            if (complete) complete();
        });

    SettingsBindings::HideEmptySettingsRows(RequiredWidget<ScrollAreaControl>(widget, ScrollAreaId, Owner));
}

FirstRunPromptPanel::~FirstRunPromptPanel() = default;

std::unique_ptr<FirstRunPromptPanel> FirstRunPromptPanel::Create(WidgetNode& widget, LayoutContent& content,
                                                                 SimulationWorld& world,
                                                                 const std::function<void()>& onComplete) {
    std::unique_ptr<ColourChooserService> chooser;
    // A world without colour rules leaves the chooser empty, and the panel is then built with a
    // null one.
    if (const ColourPickerConfig* config = ColourPicker::Of(world))
        chooser = std::make_unique<FirstRunPromptPanelDetail::WorldColourChooser>(*config, world);
    auto panel = std::make_unique<FirstRunPromptPanel>(widget, content, &world, onComplete, chooser.get(),
                                                       PlayerNameService::For(content.Manifest()));
    // The state already holds the raw pointer to this chooser. Moving the owner does not move the
    // object, so the pointer stays valid for as long as the panel keeps it.
    panel->ownChooser_ = std::move(chooser);
    return panel;
}

bool FirstRunPromptPanel::ShouldShow() { return CurrentSettings().Game.PromptVersion < 1; }

// Locks the scale when either scaled side falls below the enlarged minimum; a side exactly equal
// to it still passes. A 1000 by 800 screen at scale 1.5 is compared as 1500 by 1200, so a larger
// current scale passes more easily.
bool FirstRunPromptPanel::ScaleLocked(float scale, Int2Pair screen, const MinimumWindowSize& minimum) {
    const float width = static_cast<float>(minimum.Width) * ScaleLockFactor;
    const float height = static_cast<float>(minimum.Height) * ScaleLockFactor;
    return scale * static_cast<float>(screen.X) < width || scale * static_cast<float>(screen.Y) < height;
}

// The description is built on the first call and shared afterwards. The argument keys must stay in
// the order of Create's parameters.
const TypeInfo& FirstRunPromptPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FirstRunPromptPanel>("FirstRunPromptPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content, WorldArgument, CompleteArgument},
                         &FirstRunPromptPanel::Create);
    return info;
}

} // namespace Veltor::Common
