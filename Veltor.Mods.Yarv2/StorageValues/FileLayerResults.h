#pragma once

// The file layer's fixed results, and the two ways it hands on a result it
// builds: raised in a StorageException, or recorded per entry.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <map>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

struct FileLayerResults {
    static StorageResult Kind25Code14() {
        return StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14);
    }
    static StorageResult Kind27Code14() {
        return StorageResult::Create(ResultKind::Kind27, {}, {}, ResultCode::Code14);
    }
    static StorageResult Kind38Code0() { return StorageResult::Create(ResultKind::Kind38, {}, {}, ResultCode::None); }
    static StorageResult Kind0Code0() { return StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None); }
    static StorageResult Kind39Code0() { return StorageResult::Kind39Code0(); }
    static StorageResult Kind25(ResultCode code) { return StorageResult::Create(ResultKind::Kind25, {}, {}, code); }

    // Builds the result and raises it as a StorageException.
    [[noreturn]] static void Raise(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                   ResultCode code);
    // Builds the result and records it under its entry (ArgumentNullError
    // without one); a later result for the same entry replaces it.
    static void AddTo(std::map<ItemKind, StorageResult>& results, ResultKind kind, std::optional<ItemKind> value,
                      std::optional<std::string> subject, ResultCode code);
};

} // namespace Veltor::Yarv2
