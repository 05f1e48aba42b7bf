/*
 * Turns what the user does in the search field, the category panel and the select buttons into a
 * new filter state, after which the derived palette rebuilds its rows. The constructor finds its
 * parts, then installs callbacks that capture the panel; the destructor puts inert ones in their
 * place. The category panel is built anew each time its button is pressed, so it lists the
 * ShownCategories of that moment, while its check boxes read the live selection. The first rows
 * are left to the derived class, because RebuildItems is pure virtual here.
 */
#include "Veltor.Mods.Common/Editor/Palettes/EditorToolPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

EditorToolPanel::EditorToolPanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world,
                                 WorldRenderer& renderer, std::string_view listId, std::string_view templateId)
    : widget_(&widget), context_(context), world_(&world), renderer_(&renderer),
      view_(&EditorWorldViewControl::FindAbove(widget)), itemList_(&widget.GetByIdOrFail<ScrollAreaControl>(listId)),
      itemTemplate_(itemList_->GetByIdOrFail(templateId).shared_from_this()),
      searchField_(&widget.GetByIdOrFail<TextInputControl>(SearchFieldId)),
      categoriesButton_(&widget.GetByIdOrFail<ChoiceButtonControl>(CategoriesButtonId)) {
    // The lock gives null when no shared pointer owns the view, so calls go through view_ and this
    // pointer only prolongs the view's life.
    viewHold_ = view_->weak_from_this().lock();
    // Every part is found before anything is bound to the panel.
    itemList_->Layout = std::make_shared<WrappingGridLayout>(*itemList_);
    searchField_->OnEscapeKey = [this](const KeyboardInput&) { return ClearSearchOrRelease(); };
    selectionHandler_ = view_->DefaultTool()->SelectionChanged().Add([this] { ReleaseSearchFocus(); });
    // The four summaries are looked up once, so CategorySummary, called from the button's label
    // source, only picks among them.
    noneText_ = LocalizeText(NoneTextKey);
    searchText_ = LocalizeText(SearchTextKey);
    allText_ = LocalizeText(AllTextKey);
    severalText_ = LocalizeText(SeveralTextKey);
    categoriesButton_->LabelTextSource = [this]() -> std::optional<std::string> { return CategorySummary(); };
    categoriesButton_->PressStarted = [this](const PointerInput&) { OpenCategoryPanel(); };
}

EditorToolPanel::~EditorToolPanel() {
    Detach();
    // The widgets may outlive the panel (one whose construction failed):
    // nothing of theirs calls it any more.
    searchField_->OnEscapeKey = [](const KeyboardInput&) { return false; };
    // This class sets no such handler itself, but a derived palette may have installed one that
    // captures the panel.
    searchField_->OnTextEdited = [] {};
    categoriesButton_->LabelTextSource = []() -> std::optional<std::string> { return std::string(); };
    categoriesButton_->PressStarted = [](const PointerInput&) {};
}

void EditorToolPanel::Detach() {
    if (selectionHandler_ == 0) return;
    view_->DefaultTool()->SelectionChanged().Remove(selectionHandler_);
    selectionHandler_ = 0;
}

void EditorToolPanel::Dispose(bool) { Detach(); }

// Takes AllCategories and not ShownCategories, so categories without a check box in the panel are
// selected too.
void EditorToolPanel::SelectAllCategories() {
    SelectedCategories.clear();
    SelectedCategories.insert(AllCategories.begin(), AllCategories.end());
    RebuildItems();
}

void EditorToolPanel::SelectNoCategories() {
    SelectedCategories.clear();
    RebuildItems();
}

// The order of the tests decides: an empty selection wins over a running search, and a single
// category shows its own name even when it is the only one there is. With 5 categories, 1 selected
// gives its name, 5 the text for all, and 3 the text for several.
std::string EditorToolPanel::CategorySummary() const {
    if (SelectedCategories.empty()) return noneText_;
    if (!SearchFilter.empty()) return searchText_;
    if (SelectedCategories.size() == 1) return *SelectedCategories.begin();
    if (SelectedCategories.size() == AllCategories.size()) return allText_;
    return severalText_;
}

void EditorToolPanel::ReleaseSearchFocus() { searchField_->YieldKeyboardFocus(); }

// The first Escape empties the field and the next one, finding it empty, gives up the keyboard
// focus. Both report the key as handled.
bool EditorToolPanel::ClearSearchOrRelease() {
    if (searchField_->Text().empty()) {
        searchField_->YieldKeyboardFocus();
    } else {
        searchField_->SetText("");
        // Called by hand so that the derived palette filters by the emptied text; the handler may
        // be unset, as this class leaves it to the derived one.
        if (searchField_->OnTextEdited) searchField_->OnTextEdited();
    }
    return true;
}

void EditorToolPanel::OpenCategoryPanel() {
    searchField_->YieldKeyboardFocus();
    categoriesButton_->RemovePanel();
    categoriesButton_->AttachPanel(BuildCategoryPanel(*itemList_));
}

std::shared_ptr<WidgetNode> EditorToolPanel::BuildCategoryPanel(const WidgetNode& heightLimit) {
    WidgetArgs none;
    std::shared_ptr<WidgetNode> panel = WidgetRoot::Instance().LoadWidget(CategoryPanelId, nullptr, none);
    WidgetNode& boxTemplate = panel->GetByIdOrFail(CategoryTemplateId);
    // The boxes are clones; the template itself stays out of sight.
    boxTemplate.Visible = false;
    std::shared_ptr<WidgetNode> buttons = panel->GetByIdOrFail(SelectButtonsId).shared_from_this();
    // The buttons may sit deeper in the layout; they are made a direct child so that they are
    // stacked with the boxes.
    if (buttons->Parent() != panel) panel->AddChild(buttons);
    buttons->GetByIdOrFail<ClickableControl>(SelectAllId).Activated = [this] { SelectAllCategories(); };
    buttons->GetByIdOrFail<ClickableControl>(SelectNoneId).Activated = [this] { SelectNoCategories(); };
    int32_t height = buttons->Bounds.Height + 5;
    for (const std::string& category : ShownCategories) {
        std::shared_ptr<WidgetNode> clone = boxTemplate.Clone();
        // The types are compared exactly, so even a class derived from ToggleBoxControl is
        // refused; the static_cast below relies on this.
        if (&clone->Type() != &ToggleBoxControl::StaticType())
            throw InvalidCastError(fmt::format("The category template '{}' is a {}, not a check box.",
                                               CategoryTemplateId, clone->Type().Name()));
        auto& box = static_cast<ToggleBoxControl&>(*clone);
        box.LabelTextSource = [category]() -> std::optional<std::string> { return category; };
        box.CheckedSource = [this, category] { return SelectedCategories.count(category) != 0; };
        box.IsVisible = [] { return true; };
        // Each box toggles: erase returns 0 when the category was not selected, and only then is
        // it inserted.
        box.Activated = [this, category] {
            if (SelectedCategories.erase(category) == 0) SelectedCategories.insert(category);
            RebuildItems();
        };
        panel->AddChild(clone);
        height += boxTemplate.Bounds.Height;
    }
    // The layout's own children were placed while they had no size yet, so
    // the first box would lie over the buttons: the list is stacked again
    // now that every child has its size.
    if (auto* area = TypeCast<ScrollAreaControl>(panel.get()); area != nullptr && area->Layout != nullptr) {
        area->Layout->Reflow();
        height = area->ContentHeight;
    }
    // With buttons 20 high and three boxes of 25 the sum is 20 + 5 + 75 = 100, which a limit of 80
    // cuts to 80.
    panel->Bounds.Height = std::min(height, heightLimit.Bounds.Height);
    return panel;
}

const TypeInfo& EditorToolPanel::StaticType() {
    // Described once, on the first call, and with no constructor, since the class is abstract.
    static const TypeInfo& info = TypeInfo::Describe<EditorToolPanel>("EditorToolPanel").Base<WidgetLogic>();
    return info;
}

} // namespace Veltor::Common
