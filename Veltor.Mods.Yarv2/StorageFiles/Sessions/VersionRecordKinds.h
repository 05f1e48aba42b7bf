#pragma once

// The journal's three entry kinds as the version operations write them: a
// version that was published (its files stand, the pointer has not moved),
// a change that was begun (the pointer may or may not name its target yet)
// and a change that was committed.

#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntryKind.h"

namespace Veltor::Yarv2::VersionRecordKinds {

inline constexpr JournalEntryKind Published = JournalEntryKind::Install;
inline constexpr JournalEntryKind Begun = JournalEntryKind::Remove;
inline constexpr JournalEntryKind Committed = JournalEntryKind::Repair;

} // namespace Veltor::Yarv2::VersionRecordKinds
