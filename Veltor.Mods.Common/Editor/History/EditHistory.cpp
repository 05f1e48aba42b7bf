/*
 * Moves entries between two stacks whose tops are at the back, running each edit's Execute, Revert
 * or Reapply on the way. Add starts a new branch and empties the redo stack; Undo and Redo pass
 * one entry across, and the jump methods repeat them, raising HistoryChanged at each step.
 */
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/History/MapOpenedEdit.h"

#include <typeinfo>

namespace Veltor::Common {

void EditHistory::WorldLoaded(SimulationWorld&) {
    Add(std::make_shared<MapOpenedEdit>());
    // Must follow Add, which sets the flag for the marker as for any edit.
    Modified = false;
}

void EditHistory::Add(std::shared_ptr<IUndoableEdit> edit) {
    if (edit == nullptr) throw NullReferenceError("EditHistory.Add needs an edit.");
    Modified = true;
    // Runs before either stack is touched, so a throwing edit is not recorded.
    edit->Execute();
    if (!UndoStack.empty()) UndoStack.back()->Status = EditEntryStatus::History;
    const int32_t id = NextId++;
    auto entry = std::make_shared<EditHistoryEntry>(id, std::move(edit));
    ClearRedo();
    UndoStack.push_back(entry);
    if (!EntryAdded.Empty()) EntryAdded.Raise(entry);
}

void EditHistory::Undo() {
    // The bottom entry is never undone. From undo [0, 1, 2], one call leaves [0, 1] and redo [2];
    // a second leaves [0] and [2, 1], so Redo takes 1 first.
    if (UndoStack.size() < 2) return;
    Modified = true;
    EntryPtr entry = std::move(UndoStack.back());
    UndoStack.pop_back();
    UndoStack.back()->Status = EditEntryStatus::Current;
    entry->Edit->Revert();
    entry->Status = EditEntryStatus::Undone;
    RedoStack.push_back(std::move(entry));
    if (!HistoryChanged.Empty()) HistoryChanged.Raise();
}

void EditHistory::Redo() {
    if (RedoStack.empty()) return;
    Modified = true;
    EntryPtr entry = std::move(RedoStack.back());
    RedoStack.pop_back();
    entry->Status = EditEntryStatus::Current;
    entry->Edit->Reapply();
    // Must precede the push, while the back is still the former current entry.
    if (!UndoStack.empty()) UndoStack.back()->Status = EditEntryStatus::History;
    UndoStack.push_back(std::move(entry));
    if (!HistoryChanged.Empty()) HistoryChanged.Raise();
}

void EditHistory::ClearRedo() {
    while (!RedoStack.empty()) {
        EntryPtr entry = std::move(RedoStack.back());
        RedoStack.pop_back();
        // The entry is off the stack before handlers hear of it.
        if (!EntryDiscarded.Empty()) EntryDiscarded.Raise(entry);
    }
}

// From [0, 1, 2, 3], UndoTo(1) reverts 3, then 2. An unknown id reverts everything down to the
// bottom entry.
void EditHistory::UndoTo(int32_t id) {
    while (!UndoStack.empty() && UndoStack.back()->Id != id) {
        if (!CanUndo()) return;
        Undo();
    }
}

// An id already below the top of the undo stack is never met, so everything gets redone.
void EditHistory::RedoTo(int32_t id) {
    while (UndoStack.empty() || UndoStack.back()->Id != id) {
        if (!CanRedo()) return;
        Redo();
    }
}

bool EditHistory::IsModified() const {
    if (!Modified) return false;
    if (!UndoStack.empty()) {
        const IUndoableEdit& top = *UndoStack.back()->Edit;
        // With the marker on top, reverted changes still waiting for redo count as modified.
        if (typeid(top) == typeid(MapOpenedEdit)) return !RedoStack.empty();
    }
    return true;
}

const TypeInfo& EditHistory::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EditHistory>("EditHistory").Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
