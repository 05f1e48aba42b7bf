/*
 * Connects a drop-down button to a set of pages. Pressing the button builds rows from the page
 * indices, and picking a row calls MarkSelectedEntry, which swaps visibility and updates the
 * current index. The caption and the rows' selected marks read that index when asked, so they need
 * no separate update. Titles and pages are parallel maps and need the same keys.
 */
#include "Veltor.Mods.Common/UI/Controls/PageSelectPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <vector>

namespace Veltor::Common {

namespace {

// What the callbacks of one page row share.
struct PageRowState {
    PageSelectPanel* Panel;
    int32_t Index;
};

} // namespace

// The button's callbacks capture this, so the panel must stay at its address for as long as the
// button can call them.
PageSelectPanel::PageSelectPanel(WidgetNode& widget)
    : pageButton_(&widget.GetByIdOrFail<ChoiceButtonControl>(PageButtonId)) {
    pageTitles_.Add(0, std::string(FirstPageTitleKey));
    pages_.Add(0, widget.GetByIdOrFail(FirstPageId).shared_from_this());
    pageButton_->PressStarted = [this](const PointerInput&) { ShowPageOptions(*pageButton_); };
    pageButton_->LabelTextSource = [this]() -> std::optional<std::string> { return ButtonText(); };
}

void PageSelectPanel::ShowPageOptions(ChoiceButtonControl& button) {
    std::vector<int32_t> options;
    options.reserve(pages_.Count());
    for (const auto& [index, page] : pages_) options.push_back(index);
    button.ShowOptions<int32_t>(
        OptionListTemplateId, OptionListHeight, options,
        [this](const int32_t& index, const WidgetNode& rowTemplate) { return SetupPageItem(index, rowTemplate); });
}

std::shared_ptr<WidgetNode> PageSelectPanel::SetupPageItem(int32_t page, const WidgetNode& rowTemplate) {
    // One state is shared by the row's three callbacks, which keeps it alive as long as any of
    // them exists.
    auto state = std::make_shared<PageRowState>(PageRowState{this, page});
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state] { return state->Panel->CurrentPage() == state->Index; },
        [state] { state->Panel->MarkSelectedEntry(state->Index); });
    row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [state]() -> std::optional<std::string> {
        return Localization::Shared().LocalizeText(state->Panel->PageTitles().Get(state->Index));
    };
    return row;
}

// Both lookups and null checks come before the first change, so a failure leaves the old page
// visible and current. Choosing the current page again skips the hiding and just makes it visible.
void PageSelectPanel::MarkSelectedEntry(int32_t index) {
    const std::shared_ptr<WidgetNode>& next = pages_.Get(index);
    if (next == nullptr) throw NullReferenceError("A page of the page panel is missing.");
    if (index != currentPage_) {
        const std::shared_ptr<WidgetNode>& shown = pages_.Get(currentPage_);
        if (shown == nullptr) throw NullReferenceError("A page of the page panel is missing.");
        shown->Visible = false;
    }
    currentPage_ = index;
    next->Visible = true;
}

std::string PageSelectPanel::ButtonText() const {
    return Localization::Shared().LocalizeText(pageTitles_.Get(currentPage_));
}

} // namespace Veltor::Common
