/*
 * Keeps a scroll list in step with the editor's edit history: a row is added when the history
 * reports a new entry and removed when it reports a discarded one. Clicking a row makes the
 * history undo or redo to that row's entry. Rows hold their entries weakly and read text, colour
 * and selection through callbacks, so a change of status needs no rebuilding here. The constructor
 * sets the row template aside before it subscribes, and Dispose ends both subscriptions.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditHistoryListPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryEntry.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <optional>
#include <string>

namespace Veltor::Common {

EditHistoryListPanel::EditHistoryListPanel(WidgetNode& widget, SimulationWorld& world)
    : itemList_(&widget.GetByIdOrFail<ScrollAreaControl>(ItemListId)),
      history_(&RequireWorldEntityPart<EditHistory>(world, "The editor's history list")) {
    ListRowControl& found = itemList_->GetByIdOrFail<ListRowControl>(ItemTemplateId);
    // Shared ownership is taken before the children are removed, since the list may hold the only
    // other reference to the template.
    itemTemplate_ = std::static_pointer_cast<ListRowControl>(found.shared_from_this());
    // The template stays with the panel, out of the list.
    itemList_->RemoveChildren();
    // Watches the entity the history belongs to; once it has expired, history_ must not be
    // dereferenced.
    if (SimEntity* owner = world.WorldEntity()) historyOwner_ = owner->weak_from_this();
    addedHandler_ = history_->AddEntryAdded([this](const EditHistory::EntryPtr& entry) { OnEntryAdded(entry); });
    removedHandler_ =
        history_->AddEntryDiscarded([this](const EditHistory::EntryPtr& entry) { OnEntryRemoved(entry); });
}

// Both handlers capture this, so they have to be dropped before the members go.
EditHistoryListPanel::~EditHistoryListPanel() { Dispose(true); }

void EditHistoryListPanel::Dispose(bool) {
    // The world may have gone first (a window whose load failed, a world
    // left before its interface): its history has no handlers to drop then.
    if (addedHandler_ == 0 && removedHandler_ == 0) return;
    if (!historyOwner_.expired()) {
        history_->RemoveEntryAdded(addedHandler_);
        history_->RemoveEntryDiscarded(removedHandler_);
    }
    // Zeroed ids make a repeated call, such as the destructor's after an earlier Dispose, return
    // at the first test.
    addedHandler_ = 0;
    removedHandler_ = 0;
}

void EditHistoryListPanel::OnEntryAdded(const std::shared_ptr<EditHistoryEntry>& entry) {
    EditHistory* history = history_;
    // Weak, so that a row does not keep a discarded entry alive.
    const std::weak_ptr<EditHistoryEntry> held = entry;
    std::shared_ptr<ListRowControl> row = ListRowControl::FromTemplate(
        itemTemplate_.get(), [] { return false; },
        [history, held] {
            // The status is read at the click: the same row undoes while its entry is History and
            // redoes once it is Undone. A Current entry matches neither branch, so nothing
            // happens.
            const std::shared_ptr<EditHistoryEntry> clicked = held.lock();
            if (clicked == nullptr) return;
            if (clicked->Status == EditEntryStatus::History)
                history->UndoTo(clicked->Id);
            else if (clicked->Status == EditEntryStatus::Undone)
                history->RedoTo(clicked->Id);
        });
    const ArgbColor first = itemTemplate_->LabelColour;
    const ArgbColor second = itemTemplate_->InactiveLabelColour;
    auto& label = row->GetByIdOrFail<TextLabelControl>(RowLabelId);
    label.TextSource = [held]() -> std::optional<std::string> {
        const std::shared_ptr<EditHistoryEntry> shown = held.lock();
        if (shown == nullptr) return std::nullopt;
        return shown->Edit->Description();
    };
    // An expired entry falls back to the first colour.
    label.TextColourSource = [held, first, second] {
        const std::shared_ptr<EditHistoryEntry> shown = held.lock();
        return shown != nullptr && shown->Status == EditEntryStatus::Undone ? second : first;
    };
    row->SelectedCheck = [held] {
        const std::shared_ptr<EditHistoryEntry> shown = held.lock();
        return shown != nullptr && shown->Status == EditEntryStatus::Current;
    };
    itemList_->AddChild(row);
    rows_[entry.get()] = std::move(row);
}

void EditHistoryListPanel::OnEntryRemoved(const std::shared_ptr<EditHistoryEntry>& entry) {
    auto found = rows_.find(entry.get());
    if (found == rows_.end()) return;
    // The list lets go first, because erasing invalidates the iterator that supplies the row's
    // pointer.
    itemList_->RemoveChild(found->second.get());
    rows_.erase(found);
}

// Null for an entry without a row; the pointer is borrowed from rows_.
ListRowControl* EditHistoryListPanel::RowOf(const EditHistoryEntry& entry) const {
    auto found = rows_.find(&entry);
    return found != rows_.end() ? found->second.get() : nullptr;
}

const TypeInfo& EditHistoryListPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EditHistoryListPanel>("EditHistoryListPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, "world"}, &EditHistoryListPanel::Create);
    return info;
}

} // namespace Veltor::Common
