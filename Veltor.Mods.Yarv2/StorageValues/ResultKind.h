#pragma once

// The part of the store that reports a result. Only the listed values are
// defined; a result of any other kind cannot be made.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ResultKind : int32_t {
    Cancelled = 0,
    // The file layer's findings about a scanned set of files.
    NoEntries = 1,
    UnknownName = 2,
    UnfinishedName = 3,
    Rejected = 6,
    SequenceOrder = 8,
    SequenceLimit = 9,
    DeadlineExpired = 10,
    Duplicate = 11,
    Entry14 = 14,
    Entry16 = 16,
    // A content directory that is not there.
    ContentDirectory = 17,
    Entry18 = 18,
    Kind24 = 24,
    Kind25 = 25,
    EntryTable = 26,
    Kind27 = 27,
    Frame = 28,
    Kind30 = 30,
    Lease = 31,
    FrameVersion = 35,
    Kind38 = 38,
    Kind39 = 39,
};

bool IsDefined(ResultKind value) noexcept;
// The enumerator's name; empty for an undefined value.
std::string_view NameOf(ResultKind value) noexcept;

} // namespace Veltor::Yarv2
