#pragma once

// One row of a list in a scroll area: a clickable control that draws no
// label of its own (its texts and images are child widgets) and only a
// nine-part state panel showing hover, press, disabled and the selected
// row (drawn highlighted). Its children never move while it is pressed.
//
// Screens keep a hidden template row (every row a layout loads, and every
// copy, starts hidden) and make the visible rows as clones of it with
// FromTemplate and its two variants, handing over the row's selected check,
// its click and, optionally, a double-tap action and a key. The scroll area
// finds rows again by key (ScrollAreaControl::ScrollToItem) and by the
// selected check (ScrollToSelectedRow). The caller adds the row to its
// parent.

#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowKey.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ListRowControl : public ClickableControl {
public:
    static constexpr std::string_view DefaultRowPanelName = "scrollitem";

    ListRowControl();
    // The selected check, the key and the visibility start again (hidden);
    // the shortcut binding is shared with the source.
    ListRowControl(const ListRowControl& source);

    ListRowKey Key;
    // The key of a row a layout places itself (a tab button, say), as text:
    // it becomes Key when the row loads, unless Key is set already, and the
    // row shows as its layout says instead of starting hidden.
    std::optional<std::string> KeyText;
    CheckCallback SelectedCheck;
    // Hovering a child counts as hovering the row.
    bool ChildHoverCounts = false;

    // A visible clone of the template with the check and the click.
    // NullReferenceError for a null template or one whose clone is no row.
    static std::shared_ptr<ListRowControl> FromTemplate(const WidgetNode* rowTemplate, CheckCallback selectedCheck,
                                                        ActionCallback onClick);
    static std::shared_ptr<ListRowControl> FromTemplateWithExtra(const WidgetNode* rowTemplate,
                                                                 CheckCallback selectedCheck, ActionCallback onClick,
                                                                 ActionCallback onDoubleTap);
    static std::shared_ptr<ListRowControl> FromTemplateWithKey(ListRowKey key, const WidgetNode* rowTemplate,
                                                               CheckCallback selectedCheck, ActionCallback onClick,
                                                               ActionCallback onDoubleTap);

    // WidgetNode.
    void Initialize(WidgetArgs& args) override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The state panels of PanelBaseName, made again when the name changed.
    StatePanelCache& Panels();

    std::string panelsName_;
    StatePanelCache panels_;
};

} // namespace Veltor::Common
