#pragma once

// What an atomic write answers: its outcome, and whether the new bytes
// already stand under the target name. A check that fails after the rename
// still fails the write, but the caller must not take the write back.

#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

namespace Veltor::Yarv2 {

struct WriteOutcome {
    StorageOutcome Outcome;
    bool Committed = false;
};

} // namespace Veltor::Yarv2
