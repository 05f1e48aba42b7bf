#include "Veltor.Game/Support/Crypto/OpenSslKey.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/param_build.h>
#include <openssl/params.h>

namespace Veltor {

namespace {

struct BnDeleter {
    void operator()(BIGNUM* n) const noexcept { BN_clear_free(n); }
};
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;

struct ParamBuildDeleter {
    void operator()(OSSL_PARAM_BLD* b) const noexcept { OSSL_PARAM_BLD_free(b); }
};
struct ParamDeleter {
    void operator()(OSSL_PARAM* p) const noexcept { OSSL_PARAM_free(p); }
};

} // namespace

void ThrowCryptoError(std::string_view what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    throw CryptographicError(fmt::format("{} failed: {}.", what, reason != nullptr ? reason : "no reason given"));
}

EvpKey ImportRsaKey(const RsaKeyParameters& key, RsaKeyPart part) {
    if (key.Modulus.empty() || key.Exponent.empty())
        throw CryptographicError("The RSA key has no modulus or exponent.");
    if (part == RsaKeyPart::Private && !key.HasPrivatePart())
        throw CryptographicError("The RSA key has no private part.");

    std::unique_ptr<OSSL_PARAM_BLD, ParamBuildDeleter> build(OSSL_PARAM_BLD_new());
    if (!build) ThrowCryptoError("Importing an RSA key");
    std::vector<Bn> numbers; // kept alive until the parameters are built
    // Private numbers live in secure memory, which the built parameters then
    // use too (and wipe when freed).
    auto push = [&](const char* name, const std::vector<uint8_t>& bytes, bool secret = true) {
        if (bytes.empty()) return;
        Bn n(secret ? BN_secure_new() : BN_new());
        if (n && BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), n.get()) == nullptr) n.reset();
        if (!n || OSSL_PARAM_BLD_push_BN(build.get(), name, n.get()) != 1) ThrowCryptoError("Importing an RSA key");
        numbers.push_back(std::move(n));
    };
    push(OSSL_PKEY_PARAM_RSA_N, key.Modulus, false);
    push(OSSL_PKEY_PARAM_RSA_E, key.Exponent, false);
    if (part == RsaKeyPart::Private) {
        push(OSSL_PKEY_PARAM_RSA_D, key.D);
        // The library takes the CRT parts only all together.
        if (!key.P.empty() && !key.Q.empty() && !key.DP.empty() && !key.DQ.empty() && !key.InverseQ.empty()) {
            push(OSSL_PKEY_PARAM_RSA_FACTOR1, key.P);
            push(OSSL_PKEY_PARAM_RSA_FACTOR2, key.Q);
            push(OSSL_PKEY_PARAM_RSA_EXPONENT1, key.DP);
            push(OSSL_PKEY_PARAM_RSA_EXPONENT2, key.DQ);
            push(OSSL_PKEY_PARAM_RSA_COEFFICIENT1, key.InverseQ);
        }
    }
    std::unique_ptr<OSSL_PARAM, ParamDeleter> params(OSSL_PARAM_BLD_to_param(build.get()));
    EvpKeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1) ThrowCryptoError("Importing an RSA key");
    EVP_PKEY* made = nullptr;
    int selection = part == RsaKeyPart::Private ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    if (EVP_PKEY_fromdata(context.get(), &made, selection, params.get()) != 1) ThrowCryptoError("Importing an RSA key");
    return EvpKey(made);
}

RsaKeyParameters ExportRsaKey(const EVP_PKEY* key) {
    auto read = [&](const char* name, int padTo, bool required) {
        BIGNUM* raw = nullptr;
        if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) {
            if (required) ThrowCryptoError("Exporting an RSA key");
            ERR_clear_error();
            return std::vector<uint8_t>();
        }
        Bn n(raw);
        int length = padTo > 0 ? padTo : BN_num_bytes(n.get());
        std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
        if (BN_bn2binpad(n.get(), bytes.data(), length) != length) ThrowCryptoError("Exporting an RSA key");
        return bytes;
    };
    RsaKeyParameters out;
    out.Modulus = read(OSSL_PKEY_PARAM_RSA_N, 0, true);
    out.Exponent = read(OSSL_PKEY_PARAM_RSA_E, 0, true);
    auto full = static_cast<int>(out.Modulus.size());
    auto half = (full + 1) / 2;
    out.D = read(OSSL_PKEY_PARAM_RSA_D, full, false);
    if (!out.D.empty()) {
        out.P = read(OSSL_PKEY_PARAM_RSA_FACTOR1, half, false);
        out.Q = read(OSSL_PKEY_PARAM_RSA_FACTOR2, half, false);
        out.DP = read(OSSL_PKEY_PARAM_RSA_EXPONENT1, half, false);
        out.DQ = read(OSSL_PKEY_PARAM_RSA_EXPONENT2, half, false);
        out.InverseQ = read(OSSL_PKEY_PARAM_RSA_COEFFICIENT1, half, false);
    }
    return out;
}

} // namespace Veltor
