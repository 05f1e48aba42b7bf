#pragma once

// The rows of the settings panels' drop-down lists. A panel opens a list
// under a choice button (SettingsChoiceLists) and each option becomes one
// row cloned from the list's row template: it shows its caption, shows as
// selected while the settings field holds its value, and a click stores
// that value (with the list's extra step, if any). Nothing here saves:
// the panels save when they are left.
//
// Keyed lists show the keys of a caption table and store the key's value,
// looked up at every call (a key the table lacks is its KeyNotFoundError);
// valued lists show a caption made from each value when the row is made.
// The UI scale list defers its change to the game thread's next turn: the
// renderer is told the new scale, the widget tree is laid out again and
// the last pointer position follows, also when the scale is unchanged.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ListRowControl;

// The state of one opened list.
struct SettingsChoiceList {
    // The field the list edits.
    std::function<int32_t&()> IntField;
    std::function<std::string&()> TextField;
    std::function<float&()> ScaleField;
    // Keyed lists over a flag: a caption's value 0 stands for false.
    std::function<bool&()> BoolField;
    // Keyed lists: caption -> value, in list order.
    OrderedMap<std::string, int32_t> Captions;
    // Run after every click (the window mode list refreshes its button).
    std::function<void()> AfterClick;
    // The scale list: the largest scale the screen allows.
    float MaximumScale = 0.0f;
};

class SettingsChoiceRows {
public:
    SettingsChoiceRows() = delete;

    // The label of every row, the one list rows share.
    static constexpr std::string_view RowLabelId = "LABEL";
    // Before the output number (counted from 1) in the output list.
    static constexpr std::string_view OutputLabel = "Display ";

    using List = std::shared_ptr<SettingsChoiceList>;
    using CaptionOf = std::function<std::string(int32_t value)>;

    static std::shared_ptr<ListRowControl> KeyedRow(const std::string& key, const WidgetNode& rowTemplate,
                                                    const List& list);
    static std::shared_ptr<ListRowControl> ValuedRow(int32_t value, const WidgetNode& rowTemplate, const List& list,
                                                     const CaptionOf& caption);
    // The option is normalised before it is shown, compared or stored.
    static std::shared_ptr<ListRowControl> TextChoiceRow(const std::string& option, const WidgetNode& rowTemplate,
                                                         const List& list);
    static std::shared_ptr<ListRowControl> ScaleRow(float value, const WidgetNode& rowTemplate, const List& list);

    // Captions.
    static std::string OutputCaption(int32_t index);
    static std::string DecimalCaption(int32_t value);
    // (int32)(scale x 100), truncated, and the percent suffix.
    static std::string ScaleCaption(float scale);
    // The language's translated name, under "settings-language-<tag>".
    static std::string LanguageCaption(std::string_view normalised);

    // The scale change the scale rows defer: the field becomes the scale,
    // the renderer (when there is one) takes it, every window is laid out
    // again and the last pointer position is rescaled from the old scale.
    static void ApplyUiScale(float& field, float scale);

    // The definition list's capture-free callbacks (made once).
    struct DefinitionEntry {
        std::string DescriptionKey;
        std::string StoredValue;
    };
    static constexpr std::string_view TitleSuffix = ":";
    static constexpr std::string_view ValueMessageKey = "settings-definition-value";
    static constexpr std::string_view ValueArgument = "value";
    static const std::function<bool()>& DefinitionRowVisible();
    static const std::function<std::string(const DefinitionEntry*)>& DefinitionTitle();
    static const std::function<std::optional<std::string>(const DefinitionEntry*)>& DefinitionValue();
};

} // namespace Veltor::Common
