/*
 * Overwrites the private parts of an RSA key when its holder is destroyed, and makes copies that
 * carry only the public parts.
 */
#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"

#include <openssl/crypto.h>

namespace Veltor {

namespace {
void Wipe(std::vector<uint8_t>& bytes) noexcept {
    // An ordinary clear of memory about to be freed could be optimised away; OPENSSL_cleanse is
    // not.
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}
} // namespace

RsaKeyParameters::~RsaKeyParameters() {
    Wipe(D);
    Wipe(DP);
    Wipe(DQ);
    Wipe(InverseQ);
    Wipe(P);
    Wipe(Q);
}

RsaKeyParameters RsaKeyParameters::PublicPart() const {
    RsaKeyParameters key;
    key.Exponent = Exponent;
    key.Modulus = Modulus;
    return key;
}

} // namespace Veltor
