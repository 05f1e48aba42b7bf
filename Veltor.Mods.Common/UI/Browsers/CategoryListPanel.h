#pragma once

// Fills a list with the category list's rows: per category (in their
// order) a header row from the header template, whose label (LabelId)
// shows the localised category, and the category's entries from the entry
// template. An entry row's label (a hint label) shows the entry's name cut
// to its width when its first primary description has a name key, and
// keeps the template's text otherwise.

#include "Veltor.Mods.Common/UI/Browsers/CategoryListSelectors.h"

#include <functional>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class CategoryListPanel {
public:
    CategoryListPanel() = delete;

    static constexpr std::string_view LabelId = "LABEL";

    using EntryCheck = std::function<bool(const std::string& key)>;
    using EntryAction = std::function<void(const std::string& key)>;

    // Clears the list first. NullReferenceError (from the rows) for a null
    // template.
    static void Populate(WidgetNode& list, const WidgetNode* headerTemplate, const WidgetNode* entryTemplate,
                         const CategoryListSelectors::EntryTable& entries, const EntryCheck& selected,
                         const EntryAction& chosen);
};

} // namespace Veltor::Common
