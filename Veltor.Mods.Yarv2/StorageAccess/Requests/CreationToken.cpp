/*
 * Guards record creation with a key that is recognised by address, not by content. Require turns
 * the right address into a holder, Shared keeps one such holder for the builders, and NewRecord
 * tests the address again before it calls the private OperationRecord constructor.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/CreationToken.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {
struct Token {};
// Has internal linkage, so other source files cannot name it.
const Token libraryToken{};
} // namespace

const void* CreationToken::LibraryToken() noexcept { return &libraryToken; }

CreationToken CreationToken::Require(const void* token) {
    if (token != LibraryToken())
        throw InvalidOperationError("Only the storage library's creation token can make requests.");
    return CreationToken(token);
}

const CreationToken& CreationToken::Shared() {
    // A function-local static is initialised on first use, once even under concurrent calls.
    static const CreationToken holder = Require(LibraryToken());
    return holder;
}

OperationRecord CreationToken::NewRecord(int32_t kind, std::optional<std::string> subject, int64_t number,
                                         const StorageId& id, std::string description) const {
    if (token_ != LibraryToken())
        throw InvalidOperationError("This holder does not hold the library's creation token.");
    return OperationRecord(kind, std::move(subject), number, id, std::move(description));
}

} // namespace Veltor::Yarv2
