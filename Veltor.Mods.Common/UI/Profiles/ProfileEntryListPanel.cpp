/*
 * Turns a row template into one row for each profile entry and sizes the widget to hold them. The
 * constructor does all the work: it takes the template out, asks the opener for a width, then
 * clones, fills and stacks the rows. The opener reads the resulting height when the load returns.
 * Nothing is kept in the panel, as each row holds its own text and entry.
 */
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryListPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/ProfileEntry.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Veltor::Common {

ProfileEntryListPanel::ProfileEntryListPanel(WidgetNode& widget, std::shared_ptr<const ProfileRecord> profile,
                                             const WidthRequest& widthRequest) {
    if (profile == nullptr) throw NullReferenceError("The profile entry list needs the profile it lists.");
    if (!widthRequest) throw NullReferenceError("The profile entry list needs its opener's width request.");
    const bool hasEntries = !profile->Entries.empty();
    widget.IsVisible = [hasEntries] { return hasEntries; };

    WidgetNode& found = widget.GetByIdOrFail(RowTemplateId);
    // The clones outlive the template's place in the list.
    const std::shared_ptr<WidgetNode> rowTemplate(found.shared_from_this(), &found);
    // Taken out so that the template does not appear as a row itself; the pointer above keeps it
    // alive for the references below.
    widget.RemoveChild(rowTemplate.get());
    const auto& entryControl = rowTemplate->GetByIdOrFail<ProfileEntryControl>(EntryControlId);
    const auto& label = rowTemplate->GetByIdOrFail<TextLabelControl>(LabelId);
    const LabelFace& font = LabelFonts::Get(label.FontName);

    int32_t widestText = 0;
    for (const std::shared_ptr<const ProfileEntry>& entry : profile->Entries)
        if (entry != nullptr) widestText = std::max(widestText, font.Measure(entry->Label).X);
    const int32_t controlRight = entryControl.Bounds.X + entryControl.Bounds.Width;
    // Asks for the label's X, the widest text and a right margin equal to the gap between control
    // and label. With the control at 5 and 20 wide, the label at 30 and a text of 100, that is
    // 135. The opener may grant another width.
    widget.Bounds.Width = widthRequest(2 * label.Bounds.X - controlRight + widestText);

    // Uses the width granted: 135 leaves 100 for the text, while 115 leaves 80 and longer labels
    // are cut.
    const int32_t labelWidth = widget.Bounds.Width - label.Bounds.X - entryControl.Bounds.X;
    int32_t y = rowTemplate->Bounds.Y;
    if (hasEntries) y += TopPadding;
    for (const std::shared_ptr<const ProfileEntry>& entry : profile->Entries) {
        const std::shared_ptr<WidgetNode> row = rowTemplate->Clone();
        row->GetByIdOrFail<ProfileEntryControl>(EntryControlId).Entry = entry;
        auto& rowLabel = row->GetByIdOrFail<TextLabelControl>(LabelId);
        // A null entry still takes up a row, with an empty label.
        std::string text = entry != nullptr ? TruncateTextToWidth(entry->Label, labelWidth, font) : std::string();
        rowLabel.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
        row->Bounds.Y = y;
        widget.AddChild(row);
        y += rowTemplate->Bounds.Height;
    }
    // Without entries y has not moved, so no padding is added and the height is just the
    // template's Y.
    if (y > rowTemplate->Bounds.Y) y += BottomPadding;
    widget.Bounds.Height = y;
}

std::unique_ptr<ProfileEntryListPanel>
ProfileEntryListPanel::Create(WidgetNode& widget, const std::shared_ptr<const ProfileRecord>& profile,
                              const WidthRequest& widthRequest) {
    return std::make_unique<ProfileEntryListPanel>(widget, profile, widthRequest);
}

const TypeInfo& ProfileEntryListPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProfileEntryListPanel>("ProfileEntryListPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, ProfileArgument, WidthRequestArgument},
                                                   &ProfileEntryListPanel::Create);
    return info;
}

} // namespace Veltor::Common
