#pragma once

// Binds the controls of a settings panel to the fields of a settings
// section by the field's name: a toggle box to a bool field, a slider to a
// float or an int32 field. The field is found through the section's type
// description; the bound callbacks read and write it in place, so a change
// made elsewhere shows at the next draw. Nothing here saves: the panels
// save when they are left.
//
// A field name the section's type lacks is an InvalidOperationError
// (SectionTypeName + MissingFieldText + field name), raised before
// anything is bound. A field of another type is the field's
// InvalidCastError: at once for a slider (its value is read when it is
// bound), at the toggle's first checked-state call. A control that is
// missing or of another class is a NullReferenceError.

#include <string_view>

namespace Veltor {
class FieldInfo;
class Object;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ScrollAreaControl;

class SettingsBindings {
public:
    SettingsBindings() = delete;

    static constexpr std::string_view MissingFieldText = " has no field named ";

    // The toggle shows the field and a click writes the negation of what
    // it shows.
    static void BindToggleToNamedEntry(WidgetNode& panel, std::string_view controlId, Object& section,
                                       std::string_view fieldName);
    // The slider starts at the field's value, unclamped and without a
    // value-changed event; each change of the slider is written to the
    // field (for an int32 field truncated toward zero).
    static void BindFloatSliderToNamedEntry(WidgetNode& panel, std::string_view controlId, Object& section,
                                            std::string_view fieldName);
    static void BindIntSliderToNamedEntry(WidgetNode& panel, std::string_view controlId, Object& section,
                                          std::string_view fieldName);

    // Hides every row of the list that has children none of which is
    // visible now (rows are never shown again here), then lays the rows
    // out again without the hidden ones.
    static void HideEmptySettingsRows(ScrollAreaControl& list);

    // The field of that name on the section's type; the missing-field
    // error otherwise.
    static const FieldInfo& FindSettingsField(const Object& section, std::string_view fieldName);
};

} // namespace Veltor::Common
