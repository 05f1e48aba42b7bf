/*
 * Checks RSA signing, verifying and decrypting of text, with signatures and ciphertext carried as
 * base64. OpenSSL is called directly as a reference: it makes a signature to compare with and
 * encrypts a text for DecryptText to open. The last test forces failures and searches their
 * messages for pieces of the private key.
 */
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"

#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Crypto/OpenSslKey.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Network/TestKeys.h"

#include <gtest/gtest.h>
#include <openssl/rsa.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
namespace RsaSignaturesTests {

using Testing::SharedTestKey;

TEST(RsaSignatures, SignaturesVerifyAndFailWhenAnythingChanges) {
    const RsaKeyParameters& key = SharedTestKey();
    std::string signature = SignText(key, "challenge-1234");
    EXPECT_EQ(Base64Decode(signature).size(), 256u);
    EXPECT_TRUE(VerifyText(key, "challenge-1234", signature));
    // The public part alone is enough to verify.
    EXPECT_TRUE(VerifyText(key.PublicPart(), "challenge-1234", signature));
    EXPECT_FALSE(VerifyText(key, "challenge-1235", signature));

    std::vector<uint8_t> bytes = Base64Decode(signature);
    // These bits fall in the first byte, in byte 125 and in the last byte, so a change is noticed
    // at either end as well as inside.
    for (std::size_t bit : {0u, 1000u, 2047u}) {
        std::vector<uint8_t> flipped = bytes;
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(VerifyText(key, "challenge-1234", Base64Encode(flipped))) << bit;
    }
    bytes.pop_back();
    EXPECT_FALSE(VerifyText(key, "challenge-1234", Base64Encode(bytes))); // wrong size
    // Text that is not base64 throws, whereas a well-formed signature that does not match returns
    // false.
    EXPECT_THROW(VerifyText(key, "challenge-1234", "@@@@"), FormatError);

    // A 1024-bit key makes 128-byte signatures, so this one differs in size as well as in key.
    RsaKeyParameters other = GenerateRsaKey(1024);
    EXPECT_FALSE(VerifyText(other, "challenge-1234", signature));
}

TEST(RsaSignatures, SignaturesMatchTheLibrarysOwnSigning) {
    const RsaKeyParameters& key = SharedTestKey();
    const std::string text = "the same bytes";
    EvpKey evp = ImportRsaKey(key, RsaKeyPart::Private);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, evp.get()), 1);
    // Passed as the buffer's capacity and changed to the number of bytes written. Without the
    // resize below, unused zeros would be part of the comparison.
    std::size_t length = 512;
    std::vector<uint8_t> expected(length);
    ASSERT_EQ(
        EVP_DigestSign(context, expected.data(), &length, reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        1);
    expected.resize(length);
    EVP_MD_CTX_free(context);
    // PKCS #1 v1.5 signatures are deterministic, so both are the same bytes.
    EXPECT_EQ(SignText(key, text), Base64Encode(expected));
}

TEST(RsaSignatures, DecryptsWhatWasEncryptedToTheKey) {
    const RsaKeyParameters& key = SharedTestKey();
    // Only the public part is imported, so encryption cannot depend on private values.
    EvpKey evp = ImportRsaKey(key.PublicPart(), RsaKeyPart::Public);
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, evp.get(), nullptr);
    ASSERT_EQ(EVP_PKEY_encrypt_init(context), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING), 1);
    // The two bytes C3 A9 are one UTF-8 character, which shows that non-ASCII text comes back byte
    // for byte.
    const std::string plain = "s\xC3\xA9same";
    std::size_t length = 256;
    std::vector<uint8_t> cipher(length);
    ASSERT_EQ(
        EVP_PKEY_encrypt(context, cipher.data(), &length, reinterpret_cast<const uint8_t*>(plain.data()), plain.size()),
        1);
    EVP_PKEY_CTX_free(context);
    cipher.resize(length);

    EXPECT_EQ(DecryptText(key, Base64Encode(cipher)), plain);
    // One flipped bit has to surface as an error and not as some other text.
    cipher[10] ^= 0x40;
    EXPECT_THROW(DecryptText(key, Base64Encode(cipher)), CryptographicError);
}

TEST(RsaSignatures, ErrorsNeverShowThePrivateKey) {
    const RsaKeyParameters& key = SharedTestKey();
    std::vector<std::string> secrets;
    for (const auto* part : {&key.D, &key.P, &key.Q, &key.DP, &key.DQ, &key.InverseQ}) {
        // Any 8-byte run of a private part, in the forms a message might use.
        std::span<const uint8_t> run(part->data(), 8);
        secrets.push_back(BytesToHex(run, HexCase::Lower));
        secrets.push_back(BytesToHex(run, HexCase::Upper));
        // Twelve base64 characters encode the first nine bytes of the part.
        secrets.push_back(Base64Encode(*part).substr(0, 12));
    }
    RsaKeyParameters noModulus = key;
    noModulus.Modulus.clear();
    RsaKeyParameters damaged = key;
    damaged.D.assign(5000, 0xFF);
    damaged.P.clear();
    // The lambdas capture by reference, so they may only run while the keys above are alive. Each
    // one has to throw an Error; another exception type would escape the loop and end the test.
    const std::vector<std::function<void()>> failures = {
        [&] { SignText(key.PublicPart(), "x"); },
        [&] { SignText(noModulus, "x"); },
        [&] { SignText(damaged, "x"); },
        [&] { DecryptText(key, Base64Encode(std::vector<uint8_t>(256, 0x11))); },
        [&] { DecryptText(key, "AAAA"); },
    };
    for (std::size_t i = 0; i < failures.size(); ++i) {
        try {
            failures[i]();
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "failure " << i << " did not fail";
        } catch (const Error& e) {
            std::string message = e.what();
            for (const std::string& secret : secrets) EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
}

} // namespace RsaSignaturesTests
} // namespace Veltor
