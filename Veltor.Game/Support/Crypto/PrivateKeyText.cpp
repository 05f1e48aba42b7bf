#include "Veltor.Game/Support/Crypto/PrivateKeyText.h"

#include "Veltor.Game/Support/Crypto/OpenSslKey.h"
#include "Veltor.Game/Support/Errors.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <climits>
#include <memory>

namespace Veltor {

namespace {

struct BioDeleter {
    void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioDeleter>;

// Refuses every pass phrase request, so that an encrypted key file fails
// instead of prompting on the terminal.
int NoPassPhrase(char*, int, int, void*) { return 0; }

} // namespace

std::string PrivateKeyPem(const RsaKeyParameters& key) {
    EvpKey evp = ImportRsaKey(key, RsaKeyPart::Private);
    // The secure memory BIO wipes its buffer when freed.
    Bio bio(BIO_new(BIO_s_secmem()));
    if (!bio) ThrowCryptoError("Writing the private key");
    if (PEM_write_bio_PrivateKey(bio.get(), evp.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        ThrowCryptoError("Writing the private key");
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    if (length <= 0 || data == nullptr) ThrowCryptoError("Writing the private key");
    return std::string(data, static_cast<std::size_t>(length));
}

RsaKeyParameters PrivateKeyFromPem(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw CryptographicError("The private key text is too long.");
    Bio bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    if (!bio) ThrowCryptoError("Reading the private key");
    EvpKey evp(PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassPhrase, nullptr));
    if (!evp) ThrowCryptoError("Reading the private key");
    ERR_clear_error();
    if (EVP_PKEY_is_a(evp.get(), "RSA") != 1) throw CryptographicError("The private key is no RSA key.");
    RsaKeyParameters key = ExportRsaKey(evp.get());
    if (!key.HasPrivatePart()) throw CryptographicError("The private key text holds no private part.");
    return key;
}

void WipeSecretText(std::string& text) noexcept {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

} // namespace Veltor
