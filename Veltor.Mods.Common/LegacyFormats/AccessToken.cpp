/*
 * Builds the tokens legacy readers carry and tests them before use. A reserved token copies its
 * parent's owner and shares its revocation flag, but draws a new scope identity.
 */
#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"

#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Common {

namespace {

// Identities are never reused within a process.
uint64_t NextAccessTokenIdentity() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

AccessToken::AccessToken(PackageReadContext context)
    : context_(std::move(context)), revoked_(std::make_shared<std::atomic<bool>>(false)),
      ownerId_(NextAccessTokenIdentity()), scopeId_(NextAccessTokenIdentity()) {}

// Copying the shared pointer, not the flag's value, lets a later revocation of either token reach
// both.
AccessToken::AccessToken(const AccessToken& parent, PackageReadContext context)
    : context_(std::move(context)), revoked_(parent.revoked_), ownerId_(parent.ownerId_),
      scopeId_(NextAccessTokenIdentity()) {}

void AccessToken::Check() const {
    if (revoked_->load()) throw InvalidOperationError("The access token of this legacy package has been revoked.");
    context_.ThrowIfStopped();
}

AccessToken AccessToken::Reserve(int32_t entries, int64_t bytes) const {
    Check();
    // The nested context becomes the new token's own, so the reservation lasts with that token.
    return AccessToken(*this, context_.EnterNested(entries, bytes));
}

} // namespace Veltor::Common
