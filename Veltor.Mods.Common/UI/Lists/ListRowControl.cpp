/*
 * Makes list rows by cloning a hidden template and draws the state panel behind each. Constructed
 * and copied rows begin hidden and unselected; FromTemplate then makes the clone visible and
 * installs its callbacks, and the two variants build on it. Initialize handles the other route, a
 * row that a layout places itself and that carries a KeyText. DrawPassA combines the pointer state
 * with the selected and emphasis checks to choose the panel images.
 */
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

// A function-local static is built on first use, so the callback exists however early a row is
// constructed.
const ClickableControl::CheckCallback& RowAnswersFalse() {
    static const ClickableControl::CheckCallback no = [] { return false; };
    return no;
}

const ClickableControl::CheckCallback& RowAnswersTrue() {
    static const ClickableControl::CheckCallback yes = [] { return true; };
    return yes;
}

} // namespace

// The panel cache is built from panelsName_, which works because panelsName_ is declared before
// panels_ in the class; swapping the two members would read an unconstructed string.
ListRowControl::ListRowControl()
    : SelectedCheck(RowAnswersFalse()), panelsName_(DefaultRowPanelName), panels_(CreateStateSpriteCache(panelsName_)) {
    PanelBaseName = std::string(DefaultRowPanelName);
    // A loaded row is a template until it is set up.
    IsVisible = RowAnswersFalse();
    PressShift = 0;
}

// KeyText is not copied, so a clone that is initialised later does not take over the source's key
// or its layout visibility. The cache is made for the source's current PanelBaseName, which may
// differ from the name its own cache was last built for.
ListRowControl::ListRowControl(const ListRowControl& source)
    : ClickableControl(source), SelectedCheck(RowAnswersFalse()), ChildHoverCounts(source.ChildHoverCounts),
      panelsName_(source.PanelBaseName), panels_(CreateStateSpriteCache(panelsName_)) {
    IsVisible = RowAnswersFalse();
    PressShift = 0;
    ShortcutBinding = source.ShortcutBinding;
}

std::shared_ptr<ListRowControl> ListRowControl::FromTemplate(const WidgetNode* rowTemplate, CheckCallback selectedCheck,
                                                             ActionCallback onClick) {
    if (rowTemplate == nullptr) throw NullReferenceError("A list row was made from a null template.");
    std::shared_ptr<WidgetNode> clone = rowTemplate->Clone();
    ListRowControl* row = TypeCast<ListRowControl>(clone.get());
    if (row == nullptr)
        throw NullReferenceError(
            fmt::format("The template {} of a list row does not make a list row.", rowTemplate->Label()));
    row->IsVisible = RowAnswersTrue();
    row->SelectedCheck = std::move(selectedCheck);
    row->Activated = std::move(onClick);
    // The returned pointer shares ownership with the clone but points at the row found by the
    // cast, so row stays valid after clone has been moved from.
    return std::shared_ptr<ListRowControl>(std::move(clone), row);
}

std::shared_ptr<ListRowControl> ListRowControl::FromTemplateWithExtra(const WidgetNode* rowTemplate,
                                                                      CheckCallback selectedCheck,
                                                                      ActionCallback onClick,
                                                                      ActionCallback onDoubleTap) {
    std::shared_ptr<ListRowControl> row = FromTemplate(rowTemplate, std::move(selectedCheck), std::move(onClick));
    row->DoubleTapped = std::move(onDoubleTap);
    return row;
}

std::shared_ptr<ListRowControl> ListRowControl::FromTemplateWithKey(ListRowKey key, const WidgetNode* rowTemplate,
                                                                    CheckCallback selectedCheck, ActionCallback onClick,
                                                                    ActionCallback onDoubleTap) {
    std::shared_ptr<ListRowControl> row =
        FromTemplateWithExtra(rowTemplate, std::move(selectedCheck), std::move(onClick), std::move(onDoubleTap));
    // Set after cloning, since the copy constructor leaves Key empty.
    row->Key = std::move(key);
    return row;
}

void ListRowControl::Initialize(WidgetArgs& args) {
    ClickableControl::Initialize(args);
    IgnoreChildMouseOver = !ChildHoverCounts;
    // A row with its own key is no template: it shows as its layout says.
    if (KeyText) {
        // A key assigned in code before loading wins over the layout's text.
        if (!Key.HasValue()) Key = *KeyText;
        // Capturing this is possible because the copy constructor gives every copy its own
        // IsVisible; a clone never asks the row it was copied from.
        IsVisible = [this] { return Visible; };
    }
}

// The cache is rebuilt only when the name differs, so drawing each frame normally costs one string
// comparison.
StatePanelCache& ListRowControl::Panels() {
    // A layout or a screen may have named other panels since construction.
    if (panelsName_ != PanelBaseName) {
        panels_ = CreateStateSpriteCache(PanelBaseName);
        panelsName_ = PanelBaseName;
    }
    return panels_;
}

void ListRowControl::DrawPassA() {
    // An empty name means a row without a panel; neither check is asked then.
    if (PanelBaseName.empty()) return;
    const bool hover = IsHovered(!IgnoreChildMouseOver);
    const UiRect rect = RenderBounds();
    const bool disabled = IsDisabledNow();
    const bool pressed = HeldDown;
    // The emphasis check is not asked for the selected row.
    const bool highlighted = Require(SelectedCheck, "selected check") || Require(EmphasisCheck, "emphasis check");
    // The fourth argument stays false, and selection and emphasis share the last one, so a
    // selected row and an emphasised row get the same image. A state without images draws nothing.
    const auto& sprites = Panels().Get(WidgetStateKey::Create(disabled, pressed, hover, false, highlighted));
    if (sprites != nullptr) DrawNinePartPanel(rect, *sprites);
}

const TypeInfo& ListRowControl::StaticType() {
    using T = ListRowControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ListRowControl")
                                      .Base<ClickableControl>()
                                      .Field("ChildHoverCounts", &T::ChildHoverCounts)
                                      .Field("KeyText", &T::KeyText)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
