#pragma once

// The map editor's undo and redo history, a component of the editor
// world's entity. Tools hand it every undoable change; panels read the two
// stacks (top at the back), undo, redo, jump to a listed change and ask
// whether there are unsaved changes. It holds no map data: each change
// applies and reverses itself.
//
// Once the world has loaded the undo stack always holds the opening marker
// (id 0) at its bottom; exactly its top entry is Current. Ids are handed
// out in the order of Add and never reused.
//
// Decided: UndoTo and RedoTo with an id that is not on their way stop once
// Undo or Redo can no longer take effect, rather than looping.
//
// Game thread only; only the event handler lists are swapped atomically.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class EditHistory final : public Object, public WorldLoadedListener {
public:
    using EntryPtr = std::shared_ptr<EditHistoryEntry>;

    // Seeds the history with the opening marker and clears Modified.
    void WorldLoaded(SimulationWorld& world) override;

    // Executes the edit and records it as the current change, dropping
    // every reverted change first. NullReferenceError without an edit. An
    // exception from Execute leaves both stacks as they were.
    void Add(std::shared_ptr<IUndoableEdit> edit);
    // Reverts the current change; nothing with only the marker left.
    void Undo();
    // Reapplies the most recently reverted change; nothing when none is.
    void Redo();
    // Drops every reverted change, the most recently reverted first.
    void ClearRedo();
    void UndoTo(int32_t id);
    void RedoTo(int32_t id);

    bool CanUndo() const noexcept { return UndoStack.size() > 1; }
    bool CanRedo() const noexcept { return !RedoStack.empty(); }
    // False right after load or save, and after undoing back to the marker
    // with nothing left to redo.
    bool IsModified() const;

    EventHandlerId AddEntryAdded(Event<const EntryPtr&>::Handler handler) { return EntryAdded.Add(std::move(handler)); }
    bool RemoveEntryAdded(EventHandlerId id) { return EntryAdded.Remove(id); }
    EventHandlerId AddEntryDiscarded(Event<const EntryPtr&>::Handler handler) {
        return EntryDiscarded.Add(std::move(handler));
    }
    bool RemoveEntryDiscarded(EventHandlerId id) { return EntryDiscarded.Remove(id); }
    EventHandlerId AddHistoryChanged(Event<>::Handler handler) { return HistoryChanged.Add(std::move(handler)); }
    bool RemoveHistoryChanged(EventHandlerId id) { return HistoryChanged.Remove(id); }

    std::vector<EntryPtr> UndoStack;
    std::vector<EntryPtr> RedoStack;
    Event<const EntryPtr&> EntryAdded;
    Event<const EntryPtr&> EntryDiscarded;
    Event<> HistoryChanged;
    int32_t NextId = 0;
    // The map-saving step clears it directly.
    bool Modified = false;
    // Set while a map save is under way (its dialog or confirmation open),
    // so that a second save request waits for it; the save's last step
    // clears it.
    bool SaveStarted = false;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
