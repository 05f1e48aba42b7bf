/*
 * Builds the rows and button actions of an options panel as thin closures over one
 * OptionsPanelTarget. Rows hold no state of their own: whether they are selected is asked of the
 * target whenever the check runs, and clicks write straight back to it. The target is captured by
 * reference, so it must outlive the rows made here.
 */
#include "Veltor.Mods.Common/UI/Colours/OptionsPanelHandlers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Colours/OptionsPanelTarget.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <utility>

namespace Veltor::Common {

namespace {

// One value for the whole process, 0 until SetSharedValue is called.
int32_t& OptionsSharedValue() noexcept {
    static int32_t value = 0;
    return value;
}

} // namespace

void OptionsPanelHandlers::Forward(OptionsPanelTarget& target, int32_t value) { target.Apply(value); }
void OptionsPanelHandlers::ForwardOne(OptionsPanelTarget& target) { target.Apply(1); }
void OptionsPanelHandlers::ForwardShared(OptionsPanelTarget& target) { target.Apply(OptionsSharedValue()); }
int32_t OptionsPanelHandlers::SharedValue() noexcept { return OptionsSharedValue(); }
void OptionsPanelHandlers::SetSharedValue(int32_t value) noexcept { OptionsSharedValue() = value; }

std::shared_ptr<ListRowControl> OptionsPanelHandlers::EntryRow(OptionsPanelTarget& target,
                                                               const WidgetNode& rowTemplate, std::string entry) {
    // SelectedEntry may be empty, and an empty optional equals no string, so then no row is
    // selected, not even one whose entry is "".
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [&target, entry] { return target.SelectedEntry() == entry; },
        [&target, entry] {
            target.SetSelectedEntry(entry);
            target.Changed();
        });
    auto text = [&target, entry]() -> std::optional<std::string> { return target.EntryText(entry); };
    row->LabelTextSource = text;
    if (auto* label = row->GetById<TextLabelControl>(RowLabelId)) label->TextSource = text;
    return row;
}

std::shared_ptr<ListRowControl> OptionsPanelHandlers::ValueRow(OptionsPanelTarget& target,
                                                               const WidgetNode& rowTemplate, int32_t value) {
    // Unlike the other two rows, a click here does not call Changed.
    return ListRowControl::FromTemplate(
        &rowTemplate, [&target, value] { return target.StoredValue() == value; },
        [&target, value] { target.SetStoredValue(value); });
}

std::shared_ptr<ListRowControl> OptionsPanelHandlers::FlagRow(OptionsPanelTarget& target, const WidgetNode& rowTemplate,
                                                              int32_t bits) {
    return ListRowControl::FromTemplate(
        &rowTemplate, [&target, bits] { return (target.Flags() & bits) != 0; },
        [&target, bits] {
            target.SetFlags(target.Flags() ^ bits);
            target.Changed();
        });
}

bool OptionsPanelHandlers::IsChildOf(const WidgetNode& widget, const WidgetNode& container) {
    // Compares identity with the direct parent only; a grandparent gives false.
    return widget.Parent().get() == &container;
}

std::string OptionsPanelHandlers::ItemLabel(std::string_view itemName) {
    return LocalizeText(ItemLabelKey, {NameArgument, itemName});
}

} // namespace Veltor::Common
