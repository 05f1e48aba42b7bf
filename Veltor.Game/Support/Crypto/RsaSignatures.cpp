/*
 * Makes RSA keys, signs and verifies with them, and decrypts texts sent to them, through OpenSSL's
 * EVP calls. Each operation on an existing key first imports its parts into an OpenSSL key that
 * lasts only for that call. Signing and verifying share one digest helper and one context helper,
 * so both sides agree on padding and hash. The text forms only view the string's bytes and pass
 * them on to the byte forms.
 */
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"

#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/OpenSslKey.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

namespace Veltor {

namespace {

struct Digest {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
};

Digest DigestOf(std::span<const uint8_t> data) {
    Digest d;
    // The call sets the length, 32 bytes for SHA-256; the buffer has room for the largest digest
    // the library knows.
    if (EVP_Digest(data.data(), data.size(), d.bytes, &d.length, EVP_sha256(), nullptr) != 1)
        ThrowCryptoError("Digesting");
    return d;
}

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A context of the key set up for PKCS #1 v1.5 signatures over SHA-256.
EvpKeyContext SignatureContext(EVP_PKEY* key, int (*init)(EVP_PKEY_CTX*), const char* what) {
    EvpKeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    // The init call must come first, because padding and digest can be set only on a context
    // prepared for an operation. Naming SHA-256 here makes the library expect a finished 32-byte
    // digest, not the data itself.
    if (!context || init(context.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha256()) != 1)
        ThrowCryptoError(what);
    return context;
}

} // namespace

RsaKeyParameters GenerateRsaKey(int32_t bits) {
    // Checked before the cast below, which would turn a negative count into a huge unsigned one.
    if (bits < 1024 || bits > 16384)
        throw ArgumentOutOfRangeError("bits", fmt::format("An RSA key has 1024..16384 bits, not {}.", bits));
    EvpKey key(EVP_RSA_gen(static_cast<unsigned int>(bits)));
    if (!key) ThrowCryptoError("Generating an RSA key");
    return ExportRsaKey(key.get());
}

std::string SignBytes(const RsaKeyParameters& key, std::span<const uint8_t> data) {
    EvpKey evp = ImportRsaKey(key, RsaKeyPart::Private);
    Digest digest = DigestOf(data);
    EvpKeyContext context = SignatureContext(evp.get(), EVP_PKEY_sign_init, "Signing");
    std::size_t length = 0;
    // Without a buffer the call only reports the largest size a signature can have; the second
    // call writes the signature and sets its true length. A 2048-bit key gives 256 bytes, which
    // become 344 base64 characters.
    if (EVP_PKEY_sign(context.get(), nullptr, &length, digest.bytes, digest.length) != 1) ThrowCryptoError("Signing");
    std::vector<uint8_t> signature(length);
    if (EVP_PKEY_sign(context.get(), signature.data(), &length, digest.bytes, digest.length) != 1)
        ThrowCryptoError("Signing");
    signature.resize(length);
    // The library takes private parts as given; a key whose parts do not
    // belong together signs without complaint but nobody could verify it.
    EvpKeyContext check = SignatureContext(evp.get(), EVP_PKEY_verify_init, "Signing");
    if (EVP_PKEY_verify(check.get(), signature.data(), signature.size(), digest.bytes, digest.length) != 1) {
        // Takes the failed check off the thread's error queue, so that a later failure does not
        // report it.
        ERR_clear_error();
        throw CryptographicError("Signing failed: the private part of the RSA key does not match its public part.");
    }
    return Base64Encode(signature);
}

std::string SignText(const RsaKeyParameters& key, std::string_view text) { return SignBytes(key, BytesOf(text)); }

bool VerifyBytes(const RsaKeyParameters& key, std::span<const uint8_t> data, std::string_view signature) {
    // Malformed base64 throws here, before the key is touched, instead of counting as a signature
    // that does not match.
    std::vector<uint8_t> signatureBytes = Base64Decode(signature);
    EvpKey evp = ImportRsaKey(key, RsaKeyPart::Public);
    Digest digest = DigestOf(data);
    EvpKeyContext context = SignatureContext(evp.get(), EVP_PKEY_verify_init, "Verifying");
    int result =
        EVP_PKEY_verify(context.get(), signatureBytes.data(), signatureBytes.size(), digest.bytes, digest.length);
    // Anything but 1 is a signature that does not match (the library also
    // reports a wrong size as an error); nothing else went wrong.
    ERR_clear_error();
    return result == 1;
}

bool VerifyText(const RsaKeyParameters& key, std::string_view text, std::string_view signature) {
    return VerifyBytes(key, BytesOf(text), signature);
}

std::string DecryptText(const RsaKeyParameters& key, std::string_view base64Text) {
    EvpKey evp = ImportRsaKey(key, RsaKeyPart::Private);
    std::vector<uint8_t> cipher = Base64Decode(base64Text);
    EvpKeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, evp.get(), nullptr));
    std::size_t length = 0;
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(context.get(), nullptr, &length, cipher.data(), cipher.size()) != 1)
        ThrowCryptoError("Decrypting");
    // Sized for the largest possible text; the second call lowers length to the bytes really
    // decrypted, and only those are decoded.
    std::vector<uint8_t> plain(length);
    if (EVP_PKEY_decrypt(context.get(), plain.data(), &length, cipher.data(), cipher.size()) != 1) {
        ERR_clear_error();
        throw CryptographicError("Decrypting failed.");
    }
    std::string text = DecodeUtf8(std::span<const uint8_t>(plain.data(), length));
    OPENSSL_cleanse(plain.data(), plain.size());
    return text;
}

} // namespace Veltor
