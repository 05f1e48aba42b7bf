#pragma once

// The map editor's history as a list: a row per change the history
// reports added, in that order, naming the change; undone changes in the
// template's second text colour and the current one highlighted. Clicking
// a done row undoes back to it, an undone row redoes up to it; the current
// row does nothing. Rows leave when the history reports their change
// discarded; the list is never built again as a whole, and the texts,
// colours and highlight are read as the rows draw.
//
// Game thread only. The world and the list must outlive the panel; the
// panel stops following the history when it is destroyed.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <map>
#include <memory>
#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class EditHistory;
class ListRowControl;
class ScrollAreaControl;
struct EditHistoryEntry;

class EditHistoryListPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ItemListId = "HISTORY_LIST";
    static constexpr std::string_view ItemTemplateId = "HISTORY_TEMPLATE";
    static constexpr std::string_view RowLabelId = "TITLE";

    // The lookup's error for a missing list or template; NullReferenceError
    // when the world's own entity has no edit history.
    EditHistoryListPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<EditHistoryListPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<EditHistoryListPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
    ~EditHistoryListPanel() override;
    EditHistoryListPanel(const EditHistoryListPanel&) = delete;
    EditHistoryListPanel& operator=(const EditHistoryListPanel&) = delete;

    void OnEntryAdded(const std::shared_ptr<EditHistoryEntry>& entry);
    void OnEntryRemoved(const std::shared_ptr<EditHistoryEntry>& entry);

    ScrollAreaControl& ItemList() const noexcept { return *itemList_; }
    // The row of an entry; null for one without a row.
    ListRowControl* RowOf(const EditHistoryEntry& entry) const;

protected:
    void Dispose(bool disposing) override;

private:
    ScrollAreaControl* itemList_;
    EditHistory* history_;
    std::shared_ptr<ListRowControl> itemTemplate_;
    std::map<const EditHistoryEntry*, std::shared_ptr<ListRowControl>> rows_;
    EventHandlerId addedHandler_ = 0;
    EventHandlerId removedHandler_ = 0;
    // The world's own entity, which holds the history.
    std::weak_ptr<SimEntity> historyOwner_;
};

} // namespace Veltor::Common
