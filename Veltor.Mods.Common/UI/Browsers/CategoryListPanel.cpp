/*
 * Fills a list widget with one header per category, each followed by the rows of its entries. The
 * rows carry copies of the key and callbacks they need, so they do not depend on the arguments of
 * Populate after it returns.
 */
#include "Veltor.Mods.Common/UI/Browsers/CategoryListPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

namespace Veltor::Common {

void CategoryListPanel::Populate(WidgetNode& list, const WidgetNode* headerTemplate, const WidgetNode* entryTemplate,
                                 const CategoryListSelectors::EntryTable& entries, const EntryCheck& selected,
                                 const EntryAction& chosen) {
    // Old rows go first, so a repeated call replaces the list instead of growing it.
    list.RemoveChildren();
    for (const std::string& category : CategoryListSelectors::Categories(entries)) {
        auto header = ListRowControl::FromTemplate(headerTemplate, &CategoryListSelectors::HeaderNeverSelected,
                                                   &CategoryListSelectors::HeaderClick);
        if (auto* label = header->GetById<TextLabelControl>(LabelId)) {
            std::string caption = LocalizeText(category);
            label->TextSource = [caption]() -> std::optional<std::string> { return caption; };
        }
        list.AddChild(header);
        for (const auto& [key, entry] : CategoryListSelectors::EntriesOf(entries, category)) {
            // Empty callbacks are allowed: without selected no row is ever marked, and without
            // chosen a click does nothing.
            auto row = ListRowControl::FromTemplate(
                entryTemplate, [selected, key = key] { return selected && selected(key); },
                [chosen, key = key] {
                    if (chosen) chosen(key);
                });
            // An entry without a description or name key still gets its row; only the label is
            // left as the template has it.
            const CategoryListDescription* primary = CategoryListSelectors::PrimaryDescription(entry);
            if (auto* label = row->GetById<HintLabelControl>(LabelId);
                label != nullptr && primary != nullptr && !primary->NameKey.empty())
                BindTruncatedLabelText(*label, LocalizeText(primary->NameKey));
            list.AddChild(row);
        }
    }
}

} // namespace Veltor::Common
