/*
 * Names the result kinds with a switch that doubles as the list of defined values. IsDefined calls
 * NameOf and takes an empty name as undefined, so the two cannot disagree. StorageResult::Create
 * relies on that answer to turn away unknown kinds.
 */
#include "Veltor.Mods.Yarv2/StorageValues/ResultKind.h"

namespace Veltor::Yarv2 {

bool IsDefined(ResultKind value) noexcept { return !NameOf(value).empty(); }

// The numbers have gaps, so a range check could not replace the switch: 3 and 6 are defined, while
// 4 and 5 between them are not.
std::string_view NameOf(ResultKind value) noexcept {
    switch (value) {
    case ResultKind::Cancelled: return "Cancelled";
    case ResultKind::NoEntries: return "NoEntries";
    case ResultKind::UnknownName: return "UnknownName";
    case ResultKind::UnfinishedName: return "UnfinishedName";
    case ResultKind::Rejected: return "Rejected";
    case ResultKind::SequenceOrder: return "SequenceOrder";
    case ResultKind::SequenceLimit: return "SequenceLimit";
    case ResultKind::DeadlineExpired: return "DeadlineExpired";
    case ResultKind::Duplicate: return "Duplicate";
    case ResultKind::Entry14: return "Entry14";
    case ResultKind::Entry16: return "Entry16";
    case ResultKind::ContentDirectory: return "ContentDirectory";
    case ResultKind::Entry18: return "Entry18";
    case ResultKind::Kind24: return "Kind24";
    case ResultKind::Kind25: return "Kind25";
    case ResultKind::EntryTable: return "EntryTable";
    case ResultKind::Kind27: return "Kind27";
    case ResultKind::Frame: return "Frame";
    case ResultKind::Kind30: return "Kind30";
    case ResultKind::Lease: return "Lease";
    case ResultKind::FrameVersion: return "FrameVersion";
    case ResultKind::Kind38: return "Kind38";
    case ResultKind::Kind39: return "Kind39";
    }
    // Being outside the switch, this return also serves values cast from a number without an
    // enumerator.
    return {};
}

} // namespace Veltor::Yarv2
