#pragma once

// The passkey behind every OperationRecord. The library owns one token
// object; a CreationToken holds it and is the only thing that can make a
// record, so records come from the checking builders and nowhere else.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class CreationToken {
public:
    // A holder of the token; InvalidOperationError for any other object.
    static CreationToken Require(const void* token);
    // The holder the builders use, made once with the library's token.
    static const CreationToken& Shared();

    // InvalidOperationError when the held token is not the library's.
    OperationRecord NewRecord(int32_t kind, std::optional<std::string> subject, int64_t number, const StorageId& id,
                              std::string description) const;

    bool Holds(const void* token) const noexcept { return token_ == token; }

private:
    explicit CreationToken(const void* token) : token_(token) {}
    // The library's own token: its address is the key.
    static const void* LibraryToken() noexcept;

    const void* token_;
};

} // namespace Veltor::Yarv2
