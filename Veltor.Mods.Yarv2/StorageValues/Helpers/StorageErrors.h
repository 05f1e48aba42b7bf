#pragma once

// The fixed results the asynchronous operations answer with: a refused
// argument or store (the file layer's generic result, which the layer
// answers every refused request with) and a cancelled operation.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

namespace Veltor::Yarv2 {

struct StorageErrors {
    static StorageResult InvalidArgument() {
        return StorageResult::Create(ResultKind::Kind39, std::nullopt, std::nullopt, ResultCode::None);
    }
    static StorageResult Cancelled() {
        return StorageResult::Create(ResultKind::Cancelled, std::nullopt, std::nullopt, ResultCode::None);
    }
};

} // namespace Veltor::Yarv2
