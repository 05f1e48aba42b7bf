#pragma once

// The base of the map editor's palettes, which list what the user picks a
// brush from (entity types, templates): the item list with its row
// template, a search field and a category filter, a choice button whose
// panel holds a check box per offered category and buttons that select all
// or none. The derived palette fills AllCategories, ShownCategories and the
// search text and rebuilds its rows in RebuildItems whenever the filter
// changes. The rows are placed left to right by a wrapping grid layout.
//
// Game thread only. The world, the renderer, the view and the palette's
// widgets must outlive the panel; it follows the selection tool until it
// is detached (Dispose, or its destruction).

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class LayoutContent;
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class EditorWorldViewControl;
class ScrollAreaControl;
class TextInputControl;

class EditorToolPanel : public WidgetLogic {
public:
    // The window arguments the palettes are made from.
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";

    static constexpr std::string_view SearchFieldId = "SEARCH_TEXTFIELD";
    static constexpr std::string_view CategoriesButtonId = "CATEGORIES_DROPDOWN";
    // The layout of the category panel, and its parts.
    static constexpr std::string_view CategoryPanelId = "CATEGORY_FILTER_PANEL";
    static constexpr std::string_view CategoryTemplateId = "CATEGORY_TEMPLATE";
    static constexpr std::string_view SelectButtonsId = "SELECT_CATEGORIES_BUTTONS";
    static constexpr std::string_view SelectAllId = "SELECT_ALL";
    static constexpr std::string_view SelectNoneId = "SELECT_NONE";
    // The category button's summaries.
    static constexpr std::string_view NoneTextKey = "label-editor-categories-none";
    static constexpr std::string_view SearchTextKey = "label-editor-categories-search-results";
    static constexpr std::string_view AllTextKey = "label-editor-categories-all";
    static constexpr std::string_view SeveralTextKey = "label-editor-categories-multiple";

    ~EditorToolPanel() override;
    EditorToolPanel(const EditorToolPanel&) = delete;
    EditorToolPanel& operator=(const EditorToolPanel&) = delete;

    WidgetNode& Widget() const noexcept { return *widget_; }
    // The layout content the palette was made for; null when made by hand.
    LayoutContent* Context() const noexcept { return context_; }
    SimulationWorld& World() const noexcept { return *world_; }
    WorldRenderer& Renderer() const noexcept { return *renderer_; }
    EditorWorldViewControl& View() const noexcept { return *view_; }
    ScrollAreaControl& ItemList() const noexcept { return *itemList_; }
    // Held by the panel: rebuilding empties the list it came from.
    WidgetNode& ItemTemplate() const noexcept { return *itemTemplate_; }
    TextInputControl& SearchField() const noexcept { return *searchField_; }

    std::set<std::string> SelectedCategories;
    std::vector<std::string> ShownCategories;
    // Every category, sorted.
    std::vector<std::string> AllCategories;
    // The trimmed search text; empty: no search.
    std::string SearchFilter;

    // Rebuilds the item list from the filter.
    virtual void RebuildItems() = 0;
    void SelectAllCategories();
    void SelectNoCategories();
    // What the category button shows.
    std::string CategorySummary() const;
    // The category panel: the select buttons, then a check box per shown
    // category, no higher than the limit. The loader's error for a missing
    // layout, the lookup's for a missing part, InvalidCastError for a check
    // box template that is not exactly a ToggleBoxControl.
    std::shared_ptr<WidgetNode> BuildCategoryPanel(const WidgetNode& heightLimit);
    // Stops following the selection tool; a second call does nothing.
    void Detach();
    bool Attached() const noexcept { return selectionHandler_ != 0; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The view is found above the widget, the item list under it by the
    // list id and the row template in the list by the template id; the
    // lookup's error for a missing one.
    EditorToolPanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world, WorldRenderer& renderer,
                    std::string_view listId, std::string_view templateId);

    // Detaches.
    void Dispose(bool disposing) override;

private:
    void ReleaseSearchFocus();
    bool ClearSearchOrRelease();
    void OpenCategoryPanel();

    WidgetNode* widget_;
    LayoutContent* context_;
    SimulationWorld* world_;
    WorldRenderer* renderer_;
    EditorWorldViewControl* view_;
    ScrollAreaControl* itemList_;
    std::shared_ptr<WidgetNode> itemTemplate_;
    TextInputControl* searchField_;
    ChoiceButtonControl* categoriesButton_;
    std::string noneText_;
    std::string searchText_;
    std::string allText_;
    std::string severalText_;
    EventHandlerId selectionHandler_ = 0;
    // The view, kept for as long as the panel lets go of its events: a
    // layout's widgets may go in any order (a window whose load failed).
    std::shared_ptr<WidgetNode> viewHold_;
};

} // namespace Veltor::Common
