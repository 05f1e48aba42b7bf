#pragma once

// The handlers of the options panel that precedes the colour choice: rows
// that select an entry, store a value or flip a flag of the panel's
// target, the buttons that forward a value to it, and two small checks.
// Rows are clones of the panel's row template (ListRowControl); an entry
// row's text goes to the row and to its label (RowLabelId) when it has
// one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ListRowControl;
class OptionsPanelTarget;

class OptionsPanelHandlers {
public:
    OptionsPanelHandlers() = delete;

    static constexpr std::string_view RowLabelId = "LABEL";
    // The label of an item: this key with the item's name under NameArgument.
    static constexpr std::string_view ItemLabelKey = "options-item-label";
    static constexpr std::string_view NameArgument = "name";

    // The three forwarders: the argument, 1, and the value every options
    // panel shares.
    static void Forward(OptionsPanelTarget& target, int32_t value);
    static void ForwardOne(OptionsPanelTarget& target);
    static void ForwardShared(OptionsPanelTarget& target);
    static int32_t SharedValue() noexcept;
    static void SetSharedValue(int32_t value) noexcept;

    // Selected while the target's entry is the row's; a click selects it
    // and tells the target.
    static std::shared_ptr<ListRowControl> EntryRow(OptionsPanelTarget& target, const WidgetNode& rowTemplate,
                                                    std::string entry);
    // Selected while the target stores the row's value; a click stores it.
    static std::shared_ptr<ListRowControl> ValueRow(OptionsPanelTarget& target, const WidgetNode& rowTemplate,
                                                    int32_t value);
    // Selected while the row's bits are set in the target's flags; a click
    // flips them and tells the target.
    static std::shared_ptr<ListRowControl> FlagRow(OptionsPanelTarget& target, const WidgetNode& rowTemplate,
                                                   int32_t bits);

    static bool IsChildOf(const WidgetNode& widget, const WidgetNode& container);
    static std::string ItemLabel(std::string_view itemName);
};

} // namespace Veltor::Common
