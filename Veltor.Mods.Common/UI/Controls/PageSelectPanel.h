#pragma once

// Switches a screen between pages: a drop-down button shows the current
// page's localised title and lists the pages; choosing one hides the page
// shown before and shows the chosen one. The panel starts on page 0, which
// keeps the visibility its layout gives it until the first choice.
//
// Game thread only. The panel must outlive the rows it makes.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ChoiceButtonControl;

class PageSelectPanel {
public:
    static constexpr std::string_view PageButtonId = "PAGE_DROPDOWN";
    static constexpr std::string_view FirstPageId = "PAGE_0";
    static constexpr std::string_view FirstPageTitleKey = "page-select-first-page";
    static constexpr std::string_view OptionListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr int32_t OptionListHeight = 150;

    // Finds the button and page 0 below the widget (the lookup's error when
    // one is missing) and binds the button's caption and press.
    explicit PageSelectPanel(WidgetNode& widget);

    ChoiceButtonControl& PageButton() const noexcept { return *pageButton_; }
    const OrderedMap<int32_t, std::string>& PageTitles() const noexcept { return pageTitles_; }
    const OrderedMap<int32_t, std::shared_ptr<WidgetNode>>& Pages() const noexcept { return pages_; }
    int32_t CurrentPage() const noexcept { return currentPage_; }

    // Opens the page list under the button.
    void ShowPageOptions(ChoiceButtonControl& button);
    // A visible clone of the row template for the page; the lookup's error
    // when the row has no label.
    std::shared_ptr<WidgetNode> SetupPageItem(int32_t page, const WidgetNode& rowTemplate);
    // Hides the current page unless it is the index, then shows the page
    // of the index and makes it current. KeyNotFoundError for an unknown
    // page, NullReferenceError for a null one.
    void MarkSelectedEntry(int32_t index);
    // The current page's localised title.
    std::string ButtonText() const;

private:
    ChoiceButtonControl* pageButton_;
    OrderedMap<int32_t, std::string> pageTitles_;
    OrderedMap<int32_t, std::shared_ptr<WidgetNode>> pages_;
    int32_t currentPage_ = 0;
};

} // namespace Veltor::Common
