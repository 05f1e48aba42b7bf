#pragma once

// The fixed results the asynchronous operations answer with: a refused
// argument or store (the file layer's generic result, which the layer
// answers every refused request with), a cancelled operation, and a store
// whose records do not fit together or a caller's answer that does not
// fit the operation it was asked in.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

namespace Veltor::Yarv2 {

struct StorageErrors {
    static StorageResult InvalidArgument() {
        return StorageResult::Create(ResultKind::Kind39, std::nullopt, std::nullopt, ResultCode::None);
    }
    static StorageResult InvalidState() {
        return StorageResult::Create(ResultKind::Kind38, std::nullopt, std::nullopt, ResultCode::Conflict);
    }
    static StorageResult Cancelled() {
        return StorageResult::Create(ResultKind::Cancelled, std::nullopt, std::nullopt, ResultCode::None);
    }
};

} // namespace Veltor::Yarv2
