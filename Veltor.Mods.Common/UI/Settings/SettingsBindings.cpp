/*
 * Ties toggles and sliders to live fields of a settings section through its type description. Each
 * bind routine finds the field first, then the control, and leaves callbacks on the control that
 * hold raw pointers to the field and the section, so the section must outlive those callbacks.
 * HideEmptySettingsRows stands apart: it works on the rows of a filled list and judges them by
 * what their controls show at that moment.
 */
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace Veltor::Common {

namespace {

// What a binding keeps: the field, the section it belongs to and, for a
// toggle, the toggle whose own checked state a click negates.
struct BoundSettingsField {
    const FieldInfo* Field;
    Object* Section;
    ToggleBoxControl* Toggle = nullptr;
};

// (int32)value: truncated toward zero, held in range (NaN gives 0).
int32_t TruncatedSliderValue(float value) {
    if (std::isnan(value)) return 0;
    // Compared in double, where both int32 limits are exact; float would round INT32_MAX up to
    // 2147483648. So 2.9 gives 2, -2.9 gives -2 and 3e9 gives INT32_MAX, and the last cast is
    // never out of range.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    if (truncated >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(truncated);
}

} // namespace

const FieldInfo& SettingsBindings::FindSettingsField(const Object& section, std::string_view fieldName) {
    const TypeInfo& type = section.Type();
    const FieldInfo* field = type.FindField(fieldName);
    if (field == nullptr) throw InvalidOperationError(fmt::format("{}{}{}", type.Name(), MissingFieldText, fieldName));
    return *field;
}

void SettingsBindings::BindToggleToNamedEntry(WidgetNode& panel, std::string_view controlId, Object& section,
                                              std::string_view fieldName) {
    const FieldInfo& field = FindSettingsField(section, fieldName);
    ToggleBoxControl& toggle = RequiredWidget<ToggleBoxControl>(panel, controlId, "The settings panel");
    // The toggle holds its binding; the binding points back at the toggle
    // without owning it.
    auto bound = std::make_shared<BoundSettingsField>(BoundSettingsField{&field, &section, &toggle});
    toggle.CheckedSource = [bound] { return bound->Field->Get<bool>(*bound->Section); };
    toggle.SetClickAction([bound] {
        // Asks the toggle rather than the field, so if CheckedSource is later replaced, a click
        // still negates what the toggle shows.
        const bool shown = bound->Toggle->CheckedSource();
        bound->Field->Get<bool>(*bound->Section) = !shown;
    });
}

void SettingsBindings::BindFloatSliderToNamedEntry(WidgetNode& panel, std::string_view controlId, Object& section,
                                                   std::string_view fieldName) {
    const FieldInfo& field = FindSettingsField(section, fieldName);
    SliderControl& slider = RequiredWidget<SliderControl>(panel, controlId, "The settings panel");
    // Set before the handler is added, so this first assignment cannot write back to the field.
    slider.Value = field.Get<float>(section);
    const BoundSettingsField bound{&field, &section};
    slider.ValueChanged.Add([bound](float value) { bound.Field->Get<float>(*bound.Section) = value; });
}

void SettingsBindings::BindIntSliderToNamedEntry(WidgetNode& panel, std::string_view controlId, Object& section,
                                                 std::string_view fieldName) {
    const FieldInfo& field = FindSettingsField(section, fieldName);
    SliderControl& slider = RequiredWidget<SliderControl>(panel, controlId, "The settings panel");
    // Float holds every whole number exactly only up to 16777216. A larger field value may start
    // rounded on the slider, but the field keeps its own until the slider changes.
    slider.Value = static_cast<float>(field.Get<int32_t>(section));
    const BoundSettingsField bound{&field, &section};
    slider.ValueChanged.Add(
        [bound](float value) { bound.Field->Get<int32_t>(*bound.Section) = TruncatedSliderValue(value); });
}

void SettingsBindings::HideEmptySettingsRows(ScrollAreaControl& list) {
    for (const std::shared_ptr<WidgetNode>& row : list.Children()) {
        // A row with no children is left as it is; in other rows a null child counts as not shown.
        if (row == nullptr || row->Children().empty()) continue;
        bool anyShown = false;
        for (const std::shared_ptr<WidgetNode>& control : row->Children()) {
            if (control != nullptr && control->IsShown()) {
                anyShown = true;
                break;
            }
        }
        if (!anyShown) row->Visible = false;
    }
    // The list's rows close up over the hidden ones.
    list.CollapseHidden = true;
    // Reflow comes last because the rows' Visible flags and CollapseHidden must be set before the
    // rows are laid out again.
    if (list.Layout != nullptr) list.Layout->Reflow();
}

} // namespace Veltor::Common
