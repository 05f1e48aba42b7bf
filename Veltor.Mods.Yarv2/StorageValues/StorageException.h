#pragma once

// How a result leaves the file layer when it must leave through an
// exception: it carries the result and nothing else.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

class StorageException : public Error {
public:
    explicit StorageException(StorageResult result) : Error(result.ToString()), result_(std::move(result)) {}
    const StorageResult& Result() const noexcept { return result_; }

private:
    StorageResult result_;
};

} // namespace Veltor::Yarv2
