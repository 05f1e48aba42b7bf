#pragma once

// One recorded change of the edit history with its id and where it stands:
// below the current change, the current change, or reverted and waiting
// for a redo.

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

enum class EditEntryStatus : int32_t {
    History = 0,
    Current = 1,
    Undone = 2,
};

struct EditHistoryEntry {
    EditHistoryEntry(int32_t id, std::shared_ptr<IUndoableEdit> edit) : Edit(std::move(edit)), Id(id) {}

    std::shared_ptr<IUndoableEdit> Edit;
    int32_t Id;
    EditEntryStatus Status = EditEntryStatus::Current;
};

} // namespace Veltor::Common
