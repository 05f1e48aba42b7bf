#pragma once

// One step of a SourceCursor: an item (status 0), the end of the source
// (status 1), or a refusal with its result (status 2).

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class SourceCursor;

// An item handed out by a cursor: the cursor, the cursor's owner value,
// its sequence number and what the source put in it.
struct CursorItem {
    const SourceCursor* Cursor = nullptr;
    int64_t Owner = 0;
    int64_t Sequence = 0;
    std::any Payload;
};

struct CursorStep {
    static constexpr int32_t Item = 0;
    static constexpr int32_t End = 1;
    static constexpr int32_t Refused = 2;

    int32_t Status = End;
    std::optional<StorageResult> Result;
    std::shared_ptr<const CursorItem> Value;
};

} // namespace Veltor::Yarv2
