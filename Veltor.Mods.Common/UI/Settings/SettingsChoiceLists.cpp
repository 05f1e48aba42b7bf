/*
 * Opens the settings drop-downs. Each routine builds a SettingsChoiceList whose accessor returns a
 * reference to one live settings field, then opens it with the options and a row factory from
 * SettingsChoiceRows; the rows read the field to mark the current choice and write it on a click.
 * Factory and rows share ownership of the list state, but the accessors made here hold only the
 * address of the settings object, which must outlive them. ShowScreenModeChoices and
 * ShowScaleChoices work out their options from the renderer's window size before they open a list.
 */
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace Veltor::Common {

namespace {

using Rows = SettingsChoiceRows;
using ListPointer = SettingsChoiceRows::List;

ListPointer IntFieldList(std::function<int32_t&()> field) {
    auto list = std::make_shared<SettingsChoiceList>();
    list->IntField = std::move(field);
    return list;
}

// The localised text is itself the key that KeyedRow looks up later, so the captions of one list
// must differ for each row to reach its own number.
void AddCaption(SettingsChoiceList& list, std::string_view key, int32_t value) {
    list.Captions.Set(LocalizeText(key), value);
}

// Only the caption texts go to the button as options; each row finds its number again through the
// list. The captured shared pointer keeps the captions alive after this routine returns.
void ShowKeyed(ChoiceButtonControl& button, const ListPointer& list) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : list->Captions) keys.push_back(key);
    button.ShowOptions<std::string>(SettingsChoiceLists::ListTemplateId, SettingsChoiceLists::ListHeight, keys,
                                    [list](const std::string& key, const WidgetNode& rowTemplate) {
                                        return std::shared_ptr<WidgetNode>(Rows::KeyedRow(key, rowTemplate, list));
                                    });
}

// For options whose caption follows from the number: Captions stays empty, and the caption
// function is called as each row is made.
void ShowValued(ChoiceButtonControl& button, const ListPointer& list, const std::vector<int32_t>& values,
                Rows::CaptionOf caption) {
    button.ShowOptions<int32_t>(SettingsChoiceLists::ListTemplateId, SettingsChoiceLists::ListHeight, values,
                                [list, caption](const int32_t& value, const WidgetNode& rowTemplate) {
                                    return std::shared_ptr<WidgetNode>(
                                        Rows::ValuedRow(value, rowTemplate, list, caption));
                                });
}

} // namespace

void SettingsChoiceLists::ShowWindowModes(ChoiceButtonControl& button, GraphicsSettings& graphics,
                                          std::function<void()> refresh) {
    ListPointer list = IntFieldList([g = &graphics]() -> int32_t& { return g->Mode; });
    list->AfterClick = std::move(refresh);
    AddCaption(*list, "settings-window-mode-borderless", 2);
    AddCaption(*list, "settings-window-mode-fullscreen", 1);
    AddCaption(*list, "settings-window-mode-windowed", 0);
    ShowKeyed(button, list);
}

void SettingsChoiceLists::ShowLanguages(ChoiceButtonControl& button, GameSettings& game) {
    auto list = std::make_shared<SettingsChoiceList>();
    list->TextField = [g = &game]() -> std::string& { return g->Language; };
    // The raw codes are passed on; TextChoiceRow normalises each one and makes its caption.
    const std::vector<std::string> options(LanguageOptions.begin(), LanguageOptions.end());
    button.ShowOptions<std::string>(
        ListTemplateId, ListHeight, options, [list](const std::string& option, const WidgetNode& rowTemplate) {
            return std::shared_ptr<WidgetNode>(Rows::TextChoiceRow(option, rowTemplate, list));
        });
}

void SettingsChoiceLists::ShowOrderLineModes(ChoiceButtonControl& button, GameSettings& game) {
    ListPointer list = IntFieldList([g = &game]() -> int32_t& { return g->OrderLineMode; });
    AddCaption(*list, "settings-order-lines-never", 0);
    AddCaption(*list, "settings-order-lines-forced", 1);
    AddCaption(*list, "settings-order-lines-recent", 2);
    ShowKeyed(button, list);
}

void SettingsChoiceLists::ShowOutputs(ChoiceButtonControl& button, GraphicsSettings& graphics, int32_t outputCount) {
    ListPointer list = IntFieldList([g = &graphics]() -> int32_t& { return g->VideoDisplay; });
    std::vector<int32_t> outputs;
    // Indices start at zero, so a count of 2 gives {0, 1}, which OutputCaption numbers from 1. A
    // count of zero or less gives an empty list.
    for (int32_t i = 0; i < outputCount; ++i) outputs.push_back(i);
    ShowValued(button, list, outputs, &Rows::OutputCaption);
}

void SettingsChoiceLists::ShowGlProfiles(ChoiceButtonControl& button, GraphicsSettings& graphics,
                                         const std::vector<int32_t>& usableProfiles) {
    ListPointer list = IntFieldList([g = &graphics]() -> int32_t& { return g->GlProfile; });
    // 0 leads and is offered even when no profile is usable; usable {3, 2} gives the rows
    // Automatic, Es3, DesktopCore.
    std::vector<int32_t> profiles{0};
    profiles.insert(profiles.end(), usableProfiles.begin(), usableProfiles.end());
    ShowValued(button, list, profiles, &RendererKindName);
}

void SettingsChoiceLists::ShowStatusBarModes(ChoiceButtonControl& button, GameSettings& game) {
    ListPointer list = IntFieldList([g = &game]() -> int32_t& { return g->StatusBarMode; });
    AddCaption(*list, "settings-status-bars-all", 2);
    AddCaption(*list, "settings-status-bars-damaged", 1);
    AddCaption(*list, "settings-status-bars-none", 0);
    ShowKeyed(button, list);
}

void SettingsChoiceLists::ShowDisplayModeCodes(ChoiceButtonControl& button, GraphicsSettings& graphics,
                                               const std::vector<int32_t>& codes) {
    ListPointer list = IntFieldList([g = &graphics]() -> int32_t& { return g->TextureFilter; });
    ShowValued(button, list, codes, &CaptionForStateCode);
}

void SettingsChoiceLists::ShowUiScales(ChoiceButtonControl& button, GraphicsSettings& graphics, float maximumScale) {
    auto list = std::make_shared<SettingsChoiceList>();
    list->ScaleField = [g = &graphics]() -> float& { return g->UIScale; };
    list->MaximumScale = maximumScale;
    // Scales over the maximum get no row, but the field itself is not clamped: a larger stored
    // scale stays, and then no row is marked.
    button.ShowOptions<float>(ListTemplateId, ListHeight, ScalesUpTo(maximumScale),
                              [list](const float& scale, const WidgetNode& rowTemplate) {
                                  return std::shared_ptr<WidgetNode>(Rows::ScaleRow(scale, rowTemplate, list));
                              });
}

void SettingsChoiceLists::ShowModifierChoice(ChoiceButtonControl& button, std::function<int32_t&()> field) {
    ListPointer list = IntFieldList(std::move(field));
    // These are ModifierKeys values in the order their captions are added; 0 is the choice of no
    // modifier.
    for (const int32_t value : {2, 4, 8, 1, 0})
        list->Captions.Set(ModifierDisplayName(static_cast<ModifierKeys>(value)), value);
    ShowKeyed(button, list);
}

void SettingsChoiceLists::ShowOnOffChoices(ChoiceButtonControl& button, GameSettings& options) {
    auto list = std::make_shared<SettingsChoiceList>();
    // With BoolField set, KeyedRow does not call IntField, which stays empty here; the numbers 1
    // and 0 below stand for true and false.
    list->BoolField = [g = &options]() -> bool& { return g->LeftButtonCommands; };
    AddCaption(*list, OnCaptionKey, 1);
    AddCaption(*list, OffCaptionKey, 0);
    ShowKeyed(button, list);
}

void SettingsChoiceLists::ShowScreenModeChoices(const LayoutContent& content, ChoiceButtonControl& button,
                                                const MinimumWindowSize& minimum, GraphicsSettings& display) {
    (void)content;
    const QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    // Without a renderer no height is known, so only level 1 is offered, the one SizeLevelsFor
    // gives for every height.
    const std::vector<int32_t> levels =
        renderer != nullptr ? minimum.SizeLevelsFor(renderer->WindowSize().Y) : std::vector<int32_t>{1};
    ShowDisplayModeCodes(button, display, levels);
}

void SettingsChoiceLists::ShowScaleChoices(ChoiceButtonControl& button, GraphicsSettings& display,
                                           const MinimumWindowSize* minimum) {
    const QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    const Int2Pair smallest = minimum != nullptr ? Int2Pair{minimum->Width, minimum->Height} : SmallestInterface;
    // Falling back to the first scale, 1, makes ScalesUpTo return that scale alone.
    const float maximum =
        renderer != nullptr ? MaximumUiScale(renderer->WindowSize(), smallest) : FixedUiScales.front();
    ShowUiScales(button, display, maximum);
}

std::vector<float> SettingsChoiceLists::ScalesUpTo(float maximumScale) {
    std::vector<float> scales;
    // The scales are quarters and exact in float, so a maximum of exactly 1.5 gives {1, 1.25,
    // 1.5}. A maximum below 1, or NaN, gives an empty list.
    for (const float scale : FixedUiScales)
        if (maximumScale >= scale) scales.push_back(scale);
    return scales;
}

float SettingsChoiceLists::MaximumUiScale(Int2Pair windowPixels, Int2Pair smallest) {
    // A smallest size below one pixel allows every scale.
    const float byWidth =
        smallest.X > 0 ? static_cast<float>(windowPixels.X) / static_cast<float>(smallest.X) : FixedUiScales.back();
    const float byHeight =
        smallest.Y > 0 ? static_cast<float>(windowPixels.Y) / static_cast<float>(smallest.Y) : FixedUiScales.back();
    // The tighter side decides: 1920 by 1080 over 1024 by 720 gives 1.875 and 1.5, so 1.5. An 800
    // by 600 window gives about 0.78 and is raised to 1, which keeps one scale on offer. There is
    // no upper cap: 3840 by 2160 gives 3, and ScalesUpTo then returns all five scales.
    return std::max(FixedUiScales.front(), std::min(byWidth, byHeight));
}

// The names are fixed text, not localised; a kind without a name, such as 1, shows as "1".
std::string SettingsChoiceLists::RendererKindName(int32_t kind) {
    switch (kind) {
    case 0: return "Automatic";
    case 2: return "DesktopCore";
    case 3: return "Es3";
    default: return fmt::format("{}", kind);
    }
}

std::string SettingsChoiceLists::CaptionForStateCode(int32_t code) {
    // Codes out of range return before a key is built; code 2 looks up settings-display-mode-2.
    if (code < 0 || code > 3) return {};
    return LocalizeText(fmt::format("settings-display-mode-{}", code));
}

} // namespace Veltor::Common
