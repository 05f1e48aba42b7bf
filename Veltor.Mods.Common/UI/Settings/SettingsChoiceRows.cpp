/*
 * Builds the rows of the settings drop-downs from a row template. Each factory gives the row one
 * callback that compares the live field with the row's option and one that stores the option on a
 * click, then CaptionedRow sets the label. Keyed, valued and text rows write at once, and the
 * first two then call AfterClick; a scale row queues its change for the next tick. The Definition
 * callbacks are shared function objects, each built once, that accept a null entry where they take
 * one.
 */
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"

#include "Veltor.Game/DataTree/LanguageResolution.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Veltor::Common {

namespace {

// The row's label shows the caption.
std::shared_ptr<ListRowControl> CaptionedRow(std::shared_ptr<ListRowControl> row, std::string caption) {
    // A template without this label still gives a row, only without a caption. The text is
    // captured once, so it does not follow a later language change.
    if (auto* label = row->GetById<TextLabelControl>(SettingsChoiceRows::RowLabelId))
        label->TextSource = [caption = std::move(caption)]() -> std::optional<std::string> { return caption; };
    return row;
}

struct ScaleRowState {
    float Value;
    SettingsChoiceRows::List List;
    // Made on the first click and queued on every click.
    std::function<void()> DeferredApply;
};

} // namespace

std::shared_ptr<ListRowControl> SettingsChoiceRows::KeyedRow(const std::string& key, const WidgetNode& rowTemplate,
                                                             const List& list) {
    auto row = ListRowControl::FromTemplate(
        &rowTemplate,
        [list, key] {
            // BoolField takes precedence, and a nonzero number means true: a false field and a
            // caption of 0 compare equal, so that row is marked. Without BoolField, IntField must
            // be set.
            if (list->BoolField) return list->BoolField() == (list->Captions.Get(key) != 0);
            return list->IntField() == list->Captions.Get(key);
        },
        [list, key] {
            if (list->BoolField)
                list->BoolField() = list->Captions.Get(key) != 0;
            else
                list->IntField() = list->Captions.Get(key);
            // Runs after the write, so it sees the new value.
            if (list->AfterClick) list->AfterClick();
        });
    return CaptionedRow(std::move(row), key);
}

std::shared_ptr<ListRowControl> SettingsChoiceRows::ValuedRow(int32_t value, const WidgetNode& rowTemplate,
                                                              const List& list, const CaptionOf& caption) {
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [list, value] { return list->IntField() == value; },
        [list, value] {
            list->IntField() = value;
            if (list->AfterClick) list->AfterClick();
        });
    return CaptionedRow(std::move(row), caption(value));
}

std::shared_ptr<ListRowControl> SettingsChoiceRows::TextChoiceRow(const std::string& option,
                                                                  const WidgetNode& rowTemplate, const List& list) {
    // Both sides are compared normalised, so another spelling of the same language in the field
    // still marks the row; a click stores the normalised form.
    std::string normalised = NormalizeLanguage(option);
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [list, normalised] { return NormalizeLanguage(list->TextField()) == normalised; },
        [list, normalised] { list->TextField() = normalised; });
    return CaptionedRow(std::move(row), LanguageCaption(normalised));
}

std::shared_ptr<ListRowControl> SettingsChoiceRows::ScaleRow(float value, const WidgetNode& rowTemplate,
                                                             const List& list) {
    auto state = std::make_shared<ScaleRowState>(ScaleRowState{value, list, {}});
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state] { return state->List->ScaleField() == state->Value; },
        [state] {
            if (!state->DeferredApply)
                state->DeferredApply = [list = state->List, value = state->Value] {
                    ApplyUiScale(list->ScaleField(), value);
                };
            // Queued so that the relayout does not run while the click is still being handled.
            QueueForNextTick(state->DeferredApply);
        });
    return CaptionedRow(std::move(row), ScaleCaption(value));
}

std::string SettingsChoiceRows::OutputCaption(int32_t index) {
    // Widened before adding, so the largest int32 index does not overflow; index 0 is shown as 1.
    return fmt::format("{}{}", OutputLabel, static_cast<int64_t>(index) + 1);
}

std::string SettingsChoiceRows::DecimalCaption(int32_t value) { return fmt::format("{}", value); }

std::string SettingsChoiceRows::ScaleCaption(float scale) {
    // Computed in float, as the scale is stored, then truncated.
    const float percent = scale * 100.0f;
    // A scale of 1.25 gives 125. Casting NaN or infinity to an integer is undefined, so those show
    // as 0.
    const int32_t whole = std::isfinite(percent) ? static_cast<int32_t>(std::trunc(percent)) : 0;
    return fmt::format("{}{}", whole, PercentSuffix);
}

std::string SettingsChoiceRows::LanguageCaption(std::string_view normalised) {
    return LocalizeText(fmt::format("settings-language-{}", normalised));
}

void SettingsChoiceRows::ApplyUiScale(float& field, float scale) {
    // Read before the field is overwritten, as the relayout takes both scales.
    const float oldScale = field;
    field = scale;
    RelayoutForUiScale(oldScale, scale);
}

const std::function<bool()>& SettingsChoiceRows::DefinitionRowVisible() {
    static const std::function<bool()> callback = [] { return true; };
    return callback;
}

const std::function<std::string(const SettingsChoiceRows::DefinitionEntry*)>& SettingsChoiceRows::DefinitionTitle() {
    static const std::function<std::string(const DefinitionEntry*)> callback = [](const DefinitionEntry* entry) {
        // A null entry gives the suffix alone.
        const std::string title = entry != nullptr ? LocalizeText(entry->DescriptionKey) : std::string();
        return title + std::string(TitleSuffix);
    };
    return callback;
}

const std::function<std::optional<std::string>(const SettingsChoiceRows::DefinitionEntry*)>&
SettingsChoiceRows::DefinitionValue() {
    static const std::function<std::optional<std::string>(const DefinitionEntry*)> callback =
        [](const DefinitionEntry* entry) -> std::optional<std::string> {
        // A null entry gives no text at all, unlike DefinitionTitle, which still returns its
        // suffix.
        if (entry == nullptr) return std::nullopt;
        return LocalizeText(ValueMessageKey, {ValueArgument, entry->StoredValue});
    };
    return callback;
}

} // namespace Veltor::Common
