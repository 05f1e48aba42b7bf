/*
 * Fills one page of the settings window with controls that read and write the game section of the
 * current settings. The constructor hands the window two callbacks: one runs Init, which binds the
 * page's widgets, and the other runs MakeReset, which returns the action restoring the defaults.
 * Widgets keep no copy of a choice: captions, hints and selected rows are functions that read the
 * settings again at each call, so a change made anywhere shows up by itself. The sliders are the
 * exception, and the reset writes their values explicitly. The pointer confinement is pushed to
 * the platform after its field has changed, on a click as well as on a reset.
 */
#include "Veltor.Mods.Common/UI/Settings/InteractionSettingsPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Touch/CornerButtonCluster.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsPlatform.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace Veltor::Common {

// Both classes spell this callback type out separately. If one signature changes, the build stops
// here instead of at a less obvious conversion.
static_assert(std::is_same_v<InteractionSettingsPanel::RegisterTab, SettingsPanelLogic::RegisterTab>);

namespace InteractionSettingsPanelDetail {

constexpr std::string_view Owner = "The interaction settings page";

// Replaces the first occurrence only; a text without the placeholder comes back unchanged. With
// from "{modifier}" and to "Ctrl", "Hold {modifier} to zoom" becomes "Hold Ctrl to zoom".
std::string ReplaceFirstPlaceholder(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string ModifierName(int32_t modifier) { return ModifierDisplayName(static_cast<ModifierKeys>(modifier)); }

// The shows of one hint group, shared by both groups.
struct HintTests {
    // The tests are copied into the widgets, so each one must own or outlive whatever it captures;
    // the local struct in Init is gone by the time they run.
    std::function<bool()> First;
    std::function<bool()> Second;
    std::function<bool()> NoModifier;
    std::function<bool()> Modifier;
    std::function<bool()> Flag;
};

// Any child may be absent and is then skipped. The same tests serve both groups because each
// group's own visibility already follows the command style.
void BindHintGroup(WidgetNode& group, const HintTests& tests, GameSettings* game) {
    using P = InteractionSettingsPanel;
    if (WidgetNode* hint = group.GetById(P::FirstHintId)) hint->IsVisible = tests.First;
    if (WidgetNode* hint = group.GetById(P::SecondHintId)) hint->IsVisible = tests.Second;
    if (WidgetNode* hint = group.GetById(P::NoModifierHintId)) hint->IsVisible = tests.NoModifier;
    if (auto* label = group.GetById<TextLabelControl>(P::ModifierHintId)) {
        label->IsVisible = tests.Modifier;
        // The label's own text as loaded is the pattern.
        std::string own = label->TextKey ? LocalizeText(*label->TextKey) : std::string();
        // A text source takes precedence over the text key when it yields a value. It has to be
        // read before the assignment below replaces it, since afterwards the pattern with its
        // placeholder could no longer be obtained from the label.
        if (label->TextSource)
            if (std::optional<std::string> shown = label->TextSource()) own = *shown;
        auto text =
            std::make_shared<LastResultCache<int32_t, std::string>>([own = std::move(own)](const int32_t& modifier) {
                return ReplaceFirstPlaceholder(own, P::ModifierPlaceholder, ModifierName(modifier));
            });
        // Asks with the modifier of the moment, so the hint follows the setting while the pattern
        // stays the one captured at binding.
        label->TextSource = [text, game]() -> std::optional<std::string> { return text->Get(game->ZoomModifier); };
    }
    if (WidgetNode* hint = group.GetById(P::FlagHintId)) hint->IsVisible = tests.Flag;
}

// Offers the captions in the order the list holds them. Each row shares ownership of the list,
// which therefore lives on after the caller's own pointer is gone.
void ShowKeyedList(ChoiceButtonControl& button, const SettingsChoiceRows::List& list) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : list->Captions) keys.push_back(key);
    button.ShowOptions<std::string>(SettingsChoiceLists::ListTemplateId, SettingsChoiceLists::ListHeight, keys,
                                    [list](const std::string& key, const WidgetNode& rowTemplate) {
                                        return std::shared_ptr<WidgetNode>(
                                            SettingsChoiceRows::KeyedRow(key, rowTemplate, list));
                                    });
}

} // namespace InteractionSettingsPanelDetail

InteractionSettingsPanel::InteractionSettingsPanel(const RegisterTab& registerTab, const std::string& panelId,
                                                   const std::string& label)
    : trueCaption_(LocalizeText(SettingsChoiceLists::OnCaptionKey)),
      falseCaption_(LocalizeText(SettingsChoiceLists::OffCaptionKey)) {
    // Without a callback the object holds just its two captions and no page is registered.
    if (!registerTab) return;
    // The page's callbacks copy what they need: the window may keep them
    // past this logic.
    registerTab(
        panelId, label,
        [trueCaption = trueCaption_, falseCaption = falseCaption_](WidgetNode& page) {
            return Init(page, trueCaption, falseCaption);
        },
        [](WidgetNode& page) { return MakeReset(page); });
}

std::unique_ptr<InteractionSettingsPanel> InteractionSettingsPanel::Create(WidgetNode& widget,
                                                                           const RegisterTab& registerTab,
                                                                           const std::string& panelId,
                                                                           const std::string& label) {
    (void)widget;
    return std::make_unique<InteractionSettingsPanel>(registerTab, panelId, label);
}

// Looks up the scroll area first, so a page lacking it fails before anything is bound. The order
// of the later steps matters for the platform check box, whose click action is built on top of the
// one its binding installed.
std::function<bool()> InteractionSettingsPanel::Init(WidgetNode& page, const std::string& trueCaption,
                                                     const std::string& falseCaption) {
    using namespace InteractionSettingsPanelDetail;
    // The callbacks below keep this address, so the game section must stay in place for as long as
    // the page's widgets can call them.
    GameSettings* game = &CurrentSettings().Game;
    auto& scroll = RequiredWidget<ScrollAreaControl>(page, ScrollAreaId, Owner);
    BindSizeChoice(page);

    // Fields are found by name at run time: a field renamed in the settings must be renamed in
    // these tables too, as the compiler won't notice.
    for (const auto& [id, field] : Toggles) SettingsBindings::BindToggleToNamedEntry(page, id, *game, field);
    for (const auto& [id, field] : Sliders) SettingsBindings::BindFloatSliderToNamedEntry(page, id, *game, field);

    auto& onOff = RequiredWidget<ChoiceButtonControl>(page, OnOffButtonId, Owner);
    onOff.SetClickAction([&onOff, game] { SettingsChoiceLists::ShowOnOffChoices(onOff, *game); });
    onOff.LabelTextSource = [game, trueCaption, falseCaption]() -> std::optional<std::string> {
        return game->LeftButtonCommands ? trueCaption : falseCaption;
    };

    auto& mode = RequiredWidget<ChoiceButtonControl>(page, ModeButtonId, Owner);
    mode.SetClickAction([&mode, game] { ShowModeChoices(mode, *game); });
    mode.LabelTextSource = [game]() -> std::optional<std::string> { return ModeName(game->MouseScroll); };

    WidgetNode& onDescription = RequiredWidget<WidgetNode>(page, OnDescriptionId, Owner);
    onDescription.IsVisible = [game] { return game->LeftButtonCommands; };
    WidgetNode& offDescription = RequiredWidget<WidgetNode>(page, OffDescriptionId, Owner);
    offDescription.IsVisible = [game] { return !game->LeftButtonCommands; };
    // The first two tests are exact opposites, so one of the two hints shows at any time. With
    // LeftButtonCommands on and SwapMouseButtons off, the first gives true != false, which shows
    // it, and the second false != false, which hides it; swapping the buttons reverses both.
    const HintTests tests{
        [game] { return game->LeftButtonCommands != game->SwapMouseButtons; },
        [game] { return !game->LeftButtonCommands != game->SwapMouseButtons; },
        [game] { return game->ZoomModifier == 0; },
        [game] { return game->ZoomModifier != 0; },
        [game] { return game->EdgeScroll; },
    };
    BindHintGroup(onDescription, tests, game);
    BindHintGroup(offDescription, tests, game);

    auto& platformToggle = RequiredWidget<ToggleBoxControl>(page, Toggles.back().first, Owner);
    // Keeps the action already on the check box and runs it first, so ApplyPlatformFlag reads the
    // field after the click has been handled. In the other order the platform would get the
    // previous state. Replacing the action without the chained call would cut the box off from its
    // field.
    platformToggle.SetClickAction([bound = platformToggle.Activated] {
        if (bound) bound();
        ApplyPlatformFlag();
    });

    auto& flags = RequiredWidget<ChoiceButtonControl>(page, FlagsButtonId, Owner);
    flags.SetClickAction([&flags, game] { ShowFlagsChoices(flags, *game); });
    flags.LabelTextSource = [game]() -> std::optional<std::string> { return ModifierName(game->ZoomModifier); };

    SettingsBindings::HideEmptySettingsRows(scroll);
    return NoRestart();
}

// Sliders are looked up once, when the action is made, and absent ones stay in the vector as null
// to keep the positions aligned. The action holds plain pointers to them, so it must not run after
// the page is destroyed. The defaults come from a freshly constructed GameSettings, shared by
// copies of the action.
std::function<void()> InteractionSettingsPanel::MakeReset(WidgetNode& page) {
    GameSettings* game = &CurrentSettings().Game;
    std::vector<SliderControl*> sliders;
    for (const auto& [id, field] : Sliders) sliders.push_back(page.GetById<SliderControl>(id));
    return [game, sliders, defaults = std::make_shared<const GameSettings>()] {
        ResetSizeChoice();
        game->LeftButtonCommands = defaults->LeftButtonCommands;
        game->MouseScroll = defaults->MouseScroll;
        game->SwapMouseButtons = defaults->SwapMouseButtons;
        game->LockMouseWindow = defaults->LockMouseWindow;
        game->EdgeScroll = defaults->EdgeScroll;
        game->ViewportEdgeScrollStep = defaults->ViewportEdgeScrollStep;
        game->ZoomSpeed = defaults->ZoomSpeed;
        game->UIScrollSpeed = defaults->UIScrollSpeed;
        game->ZoomModifier = defaults->ZoomModifier;
        // Each slider shows the value of the field it is bound to.
        const float restored[] = {game->ZoomSpeed, game->ViewportEdgeScrollStep, game->UIScrollSpeed};
        // Position ties the two lists together: restored[0] belongs to Sliders[0], ZoomSpeed, and
        // so on. Reordering or extending the Sliders table requires the same change in restored,
        // or a slider shows another field's value or the loop reads past the array.
        for (std::size_t i = 0; i < sliders.size(); ++i)
            if (sliders[i] != nullptr) sliders[i]->Value = restored[i];
        // Has to follow the restored LockMouseWindow, which it reads.
        ApplyPlatformFlag();
    };
}

// Normalises on reading and leaves the stored field untouched, so an unlisted size in the settings
// is tolerated until a new choice overwrites it.
int32_t InteractionSettingsPanel::SizeChoiceOf() {
    return CornerButtonCluster::NormalizeSizeChoice(CurrentSettings().Game.StripSizeChoice);
}

int32_t InteractionSettingsPanel::SetSizeChoice(int32_t value) {
    const int32_t size = CornerButtonCluster::NormalizeSizeChoice(value);
    CurrentSettings().Game.StripSizeChoice = size;
    return size;
}

// Anything but 112 and 144 gets the medium caption, 128 and unlisted values alike.
std::string_view InteractionSettingsPanel::SizeChoiceCaptionKey(int32_t value) {
    if (value == 112) return "settings-button-strip-size-small";
    if (value == 144) return "settings-button-strip-size-large";
    return "settings-button-strip-size-medium";
}

std::vector<int32_t> InteractionSettingsPanel::SizeChoices() { return {SizeTable.begin(), SizeTable.end()}; }

void InteractionSettingsPanel::ResetSizeChoice() {
    CurrentSettings().Game.StripSizeChoice = CornerButtonCluster::DefaultSizeChoice;
}

void InteractionSettingsPanel::BindSizeChoice(WidgetNode& panel) {
    auto* button = panel.GetById<ChoiceButtonControl>(SizeButtonId);
    if (button == nullptr) return;
    button->SetClickAction([button] { ShowSizeChoices(*button); });
    button->LabelTextSource = []() -> std::optional<std::string> {
        return LocalizeText(SizeChoiceCaptionKey(SizeChoiceOf()));
    };
}

// A row counts as selected by the normalised size: with 100 stored, SizeChoiceOf gives 128 and the
// medium row is marked. Captions are translated once, when the row is built.
void InteractionSettingsPanel::ShowSizeChoices(ChoiceButtonControl& button) {
    button.ShowOptions<int32_t>(
        SettingsChoiceLists::ListTemplateId, SettingsChoiceLists::ListHeight, SizeChoices(),
        [](const int32_t& value, const WidgetNode& rowTemplate) {
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [value] { return SizeChoiceOf() == value; }, [value] { SetSizeChoice(value); });
            if (auto* label = row->GetById<TextLabelControl>(SettingsChoiceRows::RowLabelId))
                label->TextSource = [caption =
                                         LocalizeText(SizeChoiceCaptionKey(value))]() -> std::optional<std::string> {
                    return caption;
                };
            return std::shared_ptr<WidgetNode>(row);
        });
}

void InteractionSettingsPanel::ShowModeChoices(ChoiceButtonControl& button, GameSettings& game) {
    auto list = std::make_shared<SettingsChoiceList>();
    // Returns a reference, so the same accessor serves for reading the current mode and for
    // storing a new one.
    list->IntField = [g = &game]() -> int32_t& { return g->MouseScroll; };
    // The position in the caption table is the stored value: the third caption, inverted, stores
    // 2. Reordering the table would change the meaning of saved settings.
    for (std::size_t value = 0; value < ModeCaptionKeys.size(); ++value)
        list->Captions.Set(LocalizeText(ModeCaptionKeys[value]), static_cast<int32_t>(value));
    InteractionSettingsPanelDetail::ShowKeyedList(button, list);
}

void InteractionSettingsPanel::ShowFlagsChoices(ChoiceButtonControl& button, GameSettings& game) {
    SettingsChoiceLists::ShowModifierChoice(button, [g = &game]() -> int32_t& { return g->ZoomModifier; });
}

// Reads the current settings instead of taking a parameter, so callers must change the field
// before calling.
void InteractionSettingsPanel::ApplyPlatformFlag() {
    if (CurrentSettings().Game.LockMouseWindow)
        SettingsPlatform::ConfinePointer();
    else
        SettingsPlatform::FreePointer();
}

// Checks both ends before the cast to an unsigned index: -1 and 4 give an empty name, 3 gives
// "Joystick".
std::string InteractionSettingsPanel::ModeName(int32_t mode) {
    if (mode < 0 || mode >= static_cast<int32_t>(ModeNames.size())) return {};
    return std::string(ModeNames[static_cast<std::size_t>(mode)]);
}

// The function object is a local static, so the returned reference stays valid after the call and
// callers may copy from it.
const std::function<bool()>& InteractionSettingsPanel::NoRestart() {
    static const std::function<bool()> never = [] { return false; };
    return never;
}

// Described once, on the first call. The argument keys must stand in the order of Create's
// parameters: widget, tab registration, panel key, title.
const TypeInfo& InteractionSettingsPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InteractionSettingsPanel>("InteractionSettingsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, SettingsWindowIds::RegisterTabArgument,
                          SettingsWindowIds::PanelKeyArgument, SettingsWindowIds::TitleArgument},
                         &InteractionSettingsPanel::Create);
    return info;
}

} // namespace Veltor::Common
